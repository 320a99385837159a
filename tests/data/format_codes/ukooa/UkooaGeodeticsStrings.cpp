void texts(UkooaProjection& p, UkooaGeodeticsStrings& t, int type)
{
    if (type == 9)
        t.projectionTypeCode = 12;
    if (p.kind == UkooaProjectionType::UTM_SOUTH)
        p.kind = 13;
}

void registerLocal()
{
    PxRecordFactory::registerConstructor(27, &pxConstructRecord<PxRecord_HC144>);
    PxRecordFactory::registerConstructor(kindNumber(Px11RecordKind::HC144), &pxConstructRecord<PxRecord_HC144>);
}

#define MARVOLEN_PX_LOCAL_RECORDS(X) \
    X(IOGP, HC_FileIdentificationRecordv2, PxEntityRecord, 1, registerRefs, none) \
    X(OGP, HC_FileIdentificationRecord, PxEntityRecord, registerRefs, none)

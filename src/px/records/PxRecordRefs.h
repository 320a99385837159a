#pragma once

// What each record kind registers with the two registries of the file being
// read and what it checks against them: free functions over the record's
// entities, which the record classes' registerRefs and checkRecord forward
// to. They set the data types of the entities' variant fields in place and
// leave every finding as a pending message of a registry; none throws.
// Each is named <operation>_<suffix> after its record class
// (PxRecord_<identifier without commas>).

#include <span>

// The record kinds with a record class made by its base template over its
// entity type (PxRecordsTable.h), a row a kind in kind order: X(suffix,
// entity class, base template, kind, registration, record check). The
// registration is registerRefs, registerSkipped (registerRefs_<suffix>
// given the record, to ask which entries it skips) or none; the record
// check, run once the header is complete, checkRecord or none. HC,1,4,4
// has a class of its own (PxRecordsSpecial.h).
#define MARVOLEN_PX_COMMON_HEADER_RECORDS(X) \
    /* File identification and comments */ \
    X(IOGP, HC_FileIdentificationRecordv2, PxEntityRecord, 1, registerRefs, none) \
    X(OGP, HC_FileIdentificationRecord, PxEntityRecord, 2, registerRefs, none) \
    X(CC, HC_CommonHeaderComment_contextsensitive, PxEntityRecord, 3, none, none) \
    X(CC000, HC_Comment_general, PxEntityRecord, 4, none, none) \
    X(CC100, HC_AdditionalInformation, PxEntityRecord, 5, none, none) \
    /* Project and survey description */ \
    X(HC000, HC_Fileversionhistory, PxEntityRecord, 6, registerRefs, none) \
    X(HC010, HC_ProjectName, PxEntityRecord, 7, none, none) \
    X(HC020, HC_SurveyDescription, PxEntityRecord, 8, none, none) \
    X(HC030, HC_GeographicExtent, PxEntityRecord, 9, none, none) \
    X(HC040, HC_Client, PxEntityRecord, 10, none, none) \
    X(HC050, HC_GeophysicalContractor, PxEntityRecord, 11, none, none) \
    X(HC060, HC_PositioningContractor, PxEntityRecord, 12, none, none) \
    X(HC070, HC_PositionProcessingContractor, PxEntityRecord, 13, none, none) \
    X(HC080, HC_PreplotProducer, PxEntityRecord, 14, none, none) \
    X(HC090, HC_BinGridProducer, PxEntityRecord, 15, none, none) \
    /* Reference systems summary, units and time */ \
    X(HC100, HC_ReferenceSystemsSummaryInformation, PxEntityRecord, 16, none, none) \
    X(HC110, HC_UnitsofMeasureDefinition, PxEntityRecord, 17, registerRefs, none) \
    X(HC111, HC_ExampleUnitConversion, PxEntityRecord, 18, registerRefs, none) \
    X(HC120, HC_TimeReferenceSystem, PxEntityRecord, 19, registerRefs, none) \
    X(HC121, HC_ExampleTimeConversions, PxEntityRecord, 20, registerRefs, none) \
    /* CRS identification and compound CRSs */ \
    X(HC130, HC_CoordinateReferenceSystemImplicitIdentification, PxCRSGroupRecord, 21, registerRefs, none) \
    X(HC131, HC_CoordinateReferenceSystemRelatedFileVersion, PxEntityRecord, 22, registerRefs, none) \
    X(HC140, HC_CoordinateReferenceSystemDetails_ExplicitDefinition, PxCRSGroupRecord, 23, registerRefs, none) \
    X(HC141, HC_CompoundCRSHorizontalCRSIdentification, PxCRSGroupRecord, 24, registerRefs, checkRecord) \
    X(HC142, HC_CompoundCRSVerticalCRSIdentification, PxCRSGroupRecord, 25, registerRefs, checkRecord) \
    /* Base CRS, datums, prime meridian and ellipsoid (HC,1,4,4 in PxRecordsSpecial.h) */ \
    X(HC143, HC_BaseCRSDetails, PxCRSGroupRecord, 26, registerRefs, none) \
    X(HC145, HC_PrimeMeridianDetails, PxCRSGroupRecord, 28, registerRefs, none) \
    X(HC146, HC_EllipsoidDetails, PxCRSGroupRecord, 29, registerRefs, none) \
    X(HC147, HC_VerticalDatumDetails, PxCRSGroupRecord, 30, registerRefs, none) \
    X(HC148, HC_EngineeringDatumDetails, PxCRSGroupRecord, 31, registerRefs, none) \
    /* Projection, coordinate system and axes */ \
    X(HC150, HC_ProjectionConversionDetails, PxCRSGroupRecord, 32, registerRefs, none) \
    X(HC151, HC_ProjectionConversionMethodDetails, PxCRSGroupRecord, 33, registerRefs, none) \
    X(HC152, HC_ProjectionConversionParameterDetails, PxCRSGroupRecord, 34, registerRefs, none) \
    X(HC160, HC_CoordinateSystemDetails, PxCRSGroupRecord, 35, registerRefs, none) \
    X(HC161, HC_CoordinateAxisDetails, PxCRSGroupRecord, 36, registerRefs, none) \
    /* Transformations and example conversions */ \
    X(HC170, HC_CoordinateTransformationImplicitIdentification, PxEntityRecord, 37, registerRefs, none) \
    X(HC180, HC_CoordinateTransformationName, PxEntityRecord, 38, registerRefs, none) \
    X(HC181, HC_CoordinateTransformationDetails, PxEntityRecord, 39, registerRefs, none) \
    X(HC182, HC_CoordinateTransformationMethodDetails, PxEntityRecord, 40, registerRefs, none) \
    X(HC183, HC_TransformationParameterFileDetails, PxEntityRecord, 41, registerRefs, none) \
    X(HC184, HC_TransformationParameterDetails, PxEntityRecord, 42, registerRefs, none) \
    X(HC190, HC_ExamplePointConversion, PxEntityRecord, 43, registerRefs, checkRecord) \
    X(HC191, HC_Examplepointconversion_involvingadynamicCRS, PxEntityRecord, 44, registerRefs, checkRecord) \
    /* Survey configuration and receivers */ \
    X(HC200, HC_GeneralSurveyConfigurationInformation, PxEntityRecord, 45, registerRefs, none) \
    X(HC210, HC_ProductionSystemInformation, PxEntityRecord, 46, registerRefs, none) \
    X(HC211, HC_ProductionSystemAttributes, PxEntityRecord, 47, registerRefs, none) \
    X(HC212, HC_AuxiliaryChannelDefinition, PxEntityRecord, 48, registerRefs, none) \
    X(HC213, HC_AttributeRecordTypeDefinition, PxEntityRecord, 49, registerRefs, none) \
    X(HC220, HC_ReceiverTypeDefinition, PxEntityRecord, 50, registerRefs, none) \
    X(HC221, HC_ReceiverAttributes_LandandOBSseismic, PxEntityRecord, 51, registerRefs, checkRecord) \
    /* Object summary */ \
    X(HC230, HC_ObjectSummaryInformation, PxEntityRecord, 52, registerRefs, checkRecord) \
    X(HC231, HC_PositioningObjectAttributes, PxEntityRecord, 53, registerRefs, checkRecord)

#define MARVOLEN_PX_P1_RECORDS(X) \
    /* Header */ \
    X(C1, P1_P1SpecificHeaderComment, PxEntityRecord, 54, none, none) \
    X(H1000, P1_FileContentsDescription, PxEntityRecord, 55, none, none) \
    X(H1010, P1_FileProcessingDetails, PxEntityRecord, 56, none, none) \
    X(H1020, P1_FileContentsAttribute, PxEntityRecord, 57, registerRefs, none) \
    X(H1100, P1_P1S1PositionRecordTypeDefinitions, PxEntityRecord, 58, registerRefs, none) \
    X(H1101, P1_P1S1PositionRecordQualityDefinition, PxEntityRecord, 59, registerRefs, none) \
    X(H1200, P1_R1ReceiverRecordTypeDefinition, PxEntityRecord, 60, registerRefs, none) \
    X(H1201, P1_R1ReceiverRecordQualityDefinition, PxEntityRecord, 61, registerRefs, none) \
    X(H1220, P1_SeismicReceiverGroupDefinition, PxEntityRecord, 62, registerRefs, checkRecord) \
    X(H1300, P1_X1RelationRecordDefinition, PxEntityRecord, 63, registerRefs, none) \
    /* Preplot, survey perimeter and current prediction definitions */ \
    X(H1400, P1_N1PreplotRecordTypeDefinition, PxEntityRecord, 64, registerRefs, checkRecord) \
    X(H1401, P1_N1PreplotRecordTypeAttributes, PxEntityRecord, 65, registerRefs, none) \
    X(H1410, P1_N1PreplotAdditionalDataFieldsDefinition, PxEntityRecord, 66, registerRefs, none) \
    X(H1500, P1_M1SurveyPerimeterDefinition, PxEntityRecord, 67, registerRefs, none) \
    X(H1501, P1_M1SurveyPerimeterAttributes, PxEntityRecord, 68, registerRefs, none) \
    X(H1600, P1_D1CurrentPredictionRecordDefinition, PxEntityRecord, 69, registerRefs, none) \
    /* Attributes, current predictions and edits */ \
    X(A1, P1_ProductionSystemAttributeRecord, PxEntityRecord, 70, registerRefs, none) \
    X(D1, P1_CurrentPredictionDataRecord, PxEntityRecord, 71, registerRefs, none) \
    X(K10, P1_ShotEditsRecordDefinition, PxEntityRecord, 72, registerRefs, none) \
    X(K11, P1_ReceiverEditsRecord, PxEntityRecord, 73, registerRefs, none) \
    /* Survey perimeter and preplot lines */ \
    X(M1, P1_SurveyPerimeterPositions, PxEntityRecord, 74, registerRefs, none) \
    X(N10, P1_PreplotLineDetails, PxEntityRecord, 75, registerRefs, none) \
    X(N11, P1_PreplotLine_SinglePositionRecord, PxEntityRecord, 76, registerRefs, checkRecord) \
    X(N12, P1_PreplotLine_StraightLineSegmentRecord, PxEntityRecord, 77, registerRefs, checkRecord) \
    X(N13, P1_PreplotLine_ArcSegmentRecord, PxEntityRecord, 78, registerRefs, checkRecord) \
    X(N14, P1_PreplotLine_SpiralSegmentRecord, PxEntityRecord, 79, registerRefs, checkRecord) \
    X(N15, P1_PreplotLine_additionaldatafields_onlyrecorddefinition, PxEntityRecord, 80, registerRefs, none) \
    X(N16, P1_Receiver_streamermountedpreplotline_pointpositionrecorddefinition, PxEntityRecord, 81, registerRefs, none) \
    /* Positions and relations */ \
    X(P1, P1_PositionRecord, PxEntityRecord, 82, registerRefs, none) \
    X(R1, P1_ReceiverPositionRecord, PxEntityRecord, 83, registerRefs, none) \
    X(S1, P1_FiredEnergySourcePositionRecord, PxEntityRecord, 84, registerRefs, none) \
    X(X10, P1_ReceiverRelationRecord, PxEntityRecord, 85, registerRefs, checkRecord) \
    X(X11, P1_SourceRelationRecord, PxEntityRecord, 86, registerRefs, checkRecord)

#define MARVOLEN_PX_P2_HEADER_RECORDS(X) \
    /* Comment and acquisition lines */ \
    X(C2, P2_P2SpecificHeaderComment, PxEntityRecord, 87, none, none) \
    X(H2000, P2_AcquisitionLinePrefix, PxEntityRecord, 88, none, none) \
    X(H2001, P2_AcquisitionLineDetails, PxEntityRecord, 89, registerRefs, none) \
    /* Preplot definitions and preplot lines */ \
    X(H2010, P2_PreplotRecordTypeDefinition, PxEntityRecord, 90, registerRefs, checkRecord) \
    X(H2011, P2_PreplotRecordTypeAttributes, PxEntityRecord, 91, registerRefs, none) \
    X(H2012, P2_PreplotAdditionalDataFieldsDefinition, PxEntityRecord, 92, registerRefs, none) \
    X(H2020, P2_PreplotLineDetails, PxEntityRecord, 93, registerRefs, none) \
    X(H2021, P2_PreplotLine_SinglePositionRecord, PxEntityRecord, 94, registerRefs, checkRecord) \
    X(H2022, P2_PreplotLine_LineSegmentRecord, PxEntityRecord, 95, registerRefs, checkRecord) \
    X(H2023, P2_PreplotLine_ArcSegmentRecord, PxEntityRecord, 96, registerRefs, checkRecord) \
    X(H2024, P2_PreplotLine_SpiralSegmentRecord, PxEntityRecord, 97, registerRefs, checkRecord) \
    X(H2026, P2_Receiver_StreamermountedPreplotLine_PointPositionRecord, PxEntityRecord, 98, registerRefs, checkRecord) \
    /* Magnetic variation, speed of sound and tidal corrections */ \
    X(H2030, P2_MagneticVariationDescription, PxEntityRecord, 99, none, none) \
    X(H2031, P2_MagneticVariationGeneralInformation, PxEntityRecord, 100, registerRefs, none) \
    X(H2032, P2_MagneticVariationData, PxEntityRecord, 101, none, checkRecord) \
    X(H2040, P2_ObservedSpeedofSoundDefinitions, PxEntityRecord, 102, registerRefs, checkRecord) \
    X(H2041, P2_ObservedSpeedofSoundProfile, PxEntityRecord, 103, registerRefs, none) \
    X(H2050, P2_TidalCorrectionPortDefinition, PxEntityRecord, 104, registerRefs, checkRecord) \
    X(H2051, P2_TidalCorrectionHarmonicData, PxEntityRecord, 105, registerRefs, none) \
    X(H2052, P2_TidalCorrectionCorrectionData, PxEntityRecord, 106, registerRefs, none) \
    /* Vessel, steering and event definitions */ \
    X(H2100, P2_VesselReferencePointDefinition, PxEntityRecord, 107, none, checkRecord) \
    X(H2110, P2_SteeredPointDefinition, PxEntityRecord, 108, none, checkRecord) \
    X(H2111, P2_PivotPointDefinition, PxEntityRecord, 109, none, checkRecord) \
    X(H2112, P2_ShotReferencePointDefinition, PxEntityRecord, 110, none, checkRecord) \
    X(H2113, P2_StreamerSteeringDefinition, PxEntityRecord, 111, registerRefs, checkRecord) \
    X(H2114, P2_SourceArraySteeringDefinition, PxEntityRecord, 112, registerRefs, none) \
    X(H2115, P2_USBLSystemDefinition, PxEntityRecord, 113, registerRefs, none) \
    X(H2120, P2_VesselTimeSystemDefinition, PxEntityRecord, 114, registerRefs, checkRecord) \
    X(H2130, P2_DefinitionofGeneralEventData, PxEntityRecord, 115, registerRefs, none) \
    /* Streamers and sources */ \
    X(H2200, P2_StreamerComponentTypeDefinitions, PxEntityRecord, 116, registerRefs, none) \
    X(H2201, P2_ReceiverRecordTypeDefinition, PxEntityRecord, 117, registerRefs, none) \
    X(H2210, P2_StreamerLayoutDefinition, PxEntityRecord, 118, registerRefs, checkRecord) \
    X(H2220, P2_SeismicReceiverGroupDefinitions, PxEntityRecord, 119, registerRefs, checkRecord) \
    X(H2300, P2_GunArrayDefinition, PxEntityRecord, 120, registerRefs, checkRecord) \
    X(H2310, P2_IndividualGunDefinition, PxEntityRecord, 121, registerRefs, checkRecord) \
    /* Positioning systems, nodes and observations */ \
    X(H2500, P2_ObservationTypeDefinition, PxEntityRecord, 122, registerRefs, none) \
    X(H2510, P2_PositioningSystemDefinition, PxEntityRecord, 123, registerRefs, none) \
    X(H2520, P2_NodeDefinition_fixedlocations, PxEntityRecord, 124, registerRefs, checkRecord) \
    X(H2530, P2_NodeDefinition_nonfixedlocations, PxEntityRecord, 125, registerRefs, none) \
    X(H2540, P2_ObservationDefinition, PxEntityRecord, 126, registerRefs, checkRecord) \
    X(H2541, P2_ObservationDefinitionAdditionalDefinition, PxEntityRecord, 127, registerRefs, none) \
    X(H2542, P2_DifferentialObservationfollowuprecord, PxEntityRecord, 128, registerRefs, none) \
    X(H2543, P2_CompositeRangefollowuprecord, PxEntityRecord, 129, registerRefs, checkRecord) \
    X(H2544, P2_InstrumentCorrection, PxEntityRecord, 130, registerRefs, checkRecord) \
    X(H2550, P2_PositionObservationDefinition, PxEntityRecord, 131, registerRefs, checkRecord) \
    /* GNSS receivers and correction sources */ \
    X(H2600, P2_GNSSSystemDescription, PxEntityRecord, 132, registerRefs, none) \
    X(H2610, P2_DefinitionofDifferentialReferenceStations, PxEntityRecord, 133, registerRefs, checkRecord) \
    X(H2620, P2_GNSSReceiverDefinition, PxEntityRecord, 134, registerRefs, checkRecord) \
    X(H2650, P2_GNSSReceiverRawDataRecordingDefinition, PxEntityRecord, 135, registerRefs, none) \
    X(H2651, P2_GNSSReceiverRawDataHeader, PxEntityRecord, 136, registerRefs, none) \
    X(H2660, P2_CorrectionSourceDefinition, PxEntityRecord, 137, registerRefs, checkRecord) \
    X(H2661, P2_CorrectionSourceRawDataRecordingDefinition, PxEntityRecord, 138, registerRefs, none) \
    X(H2662, P2_CorrectionSourceRawDataHeader, PxEntityRecord, 139, registerRefs, none)

#define MARVOLEN_PX_P2_DATA_RECORDS(X) \
    X(E2100, P2_GeneralEventData, PxEntityRecord, 140, registerRefs, none) \
    X(E2101, P2_EventAttributeData, PxEntityRecord, 141, registerRefs, none) \
    X(T2052, P2_TidalCorrectionRealtimeCorrectionData, PxEntityRecord, 142, registerRefs, none) \
    X(T2110, P2_AuxiliarySeismicChannelData, PxEntityRecord, 143, registerRefs, none) \
    X(T2112, P2_SteeredStreamerReferenceUpdate, PxEntityRecord, 144, registerRefs, none) \
    X(T2113, P2_SteeredStreamerReferenceUpdatev2, PxEntityRecord, 145, registerRefs, none) \
    X(T2114, P2_SteeredSourceArrayReferenceUpdate, PxEntityRecord, 146, registerRefs, none) \
    X(T2330, P2_SourceFiredEvent_SeismicRecordIdandLocalOffset, PxEntityRecord, 147, registerRefs, none) \
    X(T2331, P2_SourceFiredEventandGunFiringData, PxEntityRecord, 148, registerRefs, none) \
    X(T2540, P2_ObservationData, PxEntityRecord, 149, registerSkipped, none) \
    X(T2541, P2_ObservationParametersUpdate, PxEntityRecord, 150, registerRefs, none) \
    X(T2542, P2_OnlineObservationDefinition, PxEntityRecord, 151, registerRefs, none) \
    X(T2550, P2_PositionData, PxEntityRecord, 152, registerRefs, none) \
    X(T2651, P2_GNSSReceiverRawData, PxEntityRecord, 153, registerRefs, none) \
    X(T2662, P2_CorrectionSourceRawData, PxEntityRecord, 154, registerRefs, none)

#define MARVOLEN_PX_P6_RECORDS(X) \
    X(C6, P6_P6SpecificHeaderComment, PxEntityRecord, 155, none, none) \
    X(H6000, P6_FileContentsDescription, PxEntityRecord, 156, none, none) \
    X(H6010, P6_FileProcessingDetails, PxEntityRecord, 157, none, none) \
    X(H6020, P6_FileContentsAttribute, PxEntityRecord, 158, registerRefs, none) \
    X(H6100, P6_BinNodePositionRecordTypeDefinitions, PxEntityRecord, 159, registerRefs, none) \
    X(H6200, P6_M6SurveyPerimeterDefinition, PxEntityRecord, 160, registerRefs, none) \
    X(H6300, P6_BinGridAttributes, PxEntityRecord, 161, registerRefs, none) \
    X(B6, P6_BinNodePositionRecord, PxEntityRecord, 162, registerRefs, none) \
    X(M6, P6_SurveyPerimeterPositions, PxEntityRecord, 163, registerRefs, none)

#define MARVOLEN_PX_RECORDS(X)            \
    MARVOLEN_PX_COMMON_HEADER_RECORDS(X) \
    MARVOLEN_PX_P1_RECORDS(X)            \
    MARVOLEN_PX_P2_HEADER_RECORDS(X)     \
    MARVOLEN_PX_P2_DATA_RECORDS(X)       \
    MARVOLEN_PX_P6_RECORDS(X)

namespace Domain {

class PxRecord;
class PxRecordsRefData;
class PxRecordsVariantData;

namespace Px11 {
class HC_GeodeticDatumDetails;
#define PX_DECLARE_ENTITY(record, Entity, Base, kind, registration, check) class Entity;
MARVOLEN_PX_RECORDS(PX_DECLARE_ENTITY)
#undef PX_DECLARE_ENTITY
}  // namespace Px11

#define PX_DECLARE_registerRefs(record, Entity) \
    void registerRefs_##record(std::span<Px11::Entity>, PxRecordsRefData&, PxRecordsVariantData&);
#define PX_DECLARE_checkRecord(record, Entity) \
    void checkRecord_##record(std::span<Px11::Entity>, PxRecordsRefData&, PxRecordsVariantData&);
// Observation data leaves the entries the record skips untouched.
#define PX_DECLARE_registerSkipped(record, Entity) \
    void registerRefs_##record(std::span<Px11::Entity>, const PxRecord&, PxRecordsRefData&, PxRecordsVariantData&);
#define PX_DECLARE_none(record, Entity)
#define PX_DECLARE_OPERATIONS(record, Entity, Base, kind, registration, check) \
    PX_DECLARE_##registration(record, Entity) PX_DECLARE_##check(record, Entity)
MARVOLEN_PX_RECORDS(PX_DECLARE_OPERATIONS)
PX_DECLARE_registerRefs(HC144, HC_GeodeticDatumDetails)
#undef PX_DECLARE_OPERATIONS
#undef PX_DECLARE_none
#undef PX_DECLARE_registerSkipped
#undef PX_DECLARE_checkRecord
#undef PX_DECLARE_registerRefs

}  // namespace Domain

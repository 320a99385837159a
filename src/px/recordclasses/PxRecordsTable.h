#pragma once

// The record classes of the P1/11 family that read their lines by the
// record schema (PxRecordLayout.h) alone: a row a kind, in kind order, each
// class made by its base template over its entity type. The kinds with a
// class of their own are in PxRecordsSpecial.h. Data records (A1, D1, K1,
// P1, S1, R1, X1, E2, T2, B6) transfer nothing. Each table is defined in a
// file of its own, so that they compile side by side.

#include "px/recordclasses/PxEntityRecord.h"
#include "px/recordclasses/PxRecordsSpecial.h"

#define MARVOLEN_PX_COMMON_HEADER_RECORDS(X) \
    /* File identification and comments */ \
    X(IOGP, HC_FileIdentificationRecordv2, PxEntityRecord, 1, &registerRefs_IOGP, nullptr) \
    X(OGP, HC_FileIdentificationRecord, PxEntityRecord, 2, &registerRefs_OGP, nullptr) \
    X(CC, HC_CommonHeaderComment_contextsensitive, PxEntityRecord, 3, nullptr, nullptr) \
    X(CC000, HC_Comment_general, PxEntityRecord, 4, nullptr, nullptr) \
    X(CC100, HC_AdditionalInformation, PxEntityRecord, 5, nullptr, nullptr) \
    /* Project and survey description */ \
    X(HC000, HC_Fileversionhistory, PxEntityRecord, 6, &registerRefs_HC000, nullptr) \
    X(HC010, HC_ProjectName, PxEntityRecord, 7, nullptr, nullptr) \
    X(HC020, HC_SurveyDescription, PxEntityRecord, 8, nullptr, nullptr) \
    X(HC030, HC_GeographicExtent, PxEntityRecord, 9, nullptr, nullptr) \
    X(HC040, HC_Client, PxEntityRecord, 10, nullptr, nullptr) \
    X(HC050, HC_GeophysicalContractor, PxEntityRecord, 11, nullptr, nullptr) \
    X(HC060, HC_PositioningContractor, PxEntityRecord, 12, nullptr, nullptr) \
    X(HC070, HC_PositionProcessingContractor, PxEntityRecord, 13, nullptr, nullptr) \
    X(HC080, HC_PreplotProducer, PxEntityRecord, 14, nullptr, nullptr) \
    X(HC090, HC_BinGridProducer, PxEntityRecord, 15, nullptr, nullptr) \
    /* Reference systems summary, units and time */ \
    X(HC100, HC_ReferenceSystemsSummaryInformation, PxEntityRecord, 16, nullptr, nullptr) \
    X(HC110, HC_UnitsofMeasureDefinition, PxEntityRecord, 17, &registerRefs_HC110, nullptr) \
    X(HC111, HC_ExampleUnitConversion, PxEntityRecord, 18, &registerRefs_HC111, nullptr) \
    X(HC120, HC_TimeReferenceSystem, PxEntityRecord, 19, &registerRefs_HC120, nullptr) \
    X(HC121, HC_ExampleTimeConversions, PxEntityRecord, 20, &registerRefs_HC121, nullptr) \
    /* CRS identification and compound CRSs */ \
    X(HC130, HC_CoordinateReferenceSystemImplicitIdentification, PxCRSGroupRecord, 21, &registerRefs_HC130, nullptr) \
    X(HC131, HC_CoordinateReferenceSystemRelatedFileVersion, PxEntityRecord, 22, &registerRefs_HC131, nullptr) \
    X(HC140, HC_CoordinateReferenceSystemDetails_ExplicitDefinition, PxCRSGroupRecord, 23, &registerRefs_HC140, nullptr) \
    X(HC141, HC_CompoundCRSHorizontalCRSIdentification, PxCRSGroupRecord, 24, &registerRefs_HC141, &checkRecord_HC141) \
    X(HC142, HC_CompoundCRSVerticalCRSIdentification, PxCRSGroupRecord, 25, &registerRefs_HC142, &checkRecord_HC142) \
    /* Base CRS, datums, prime meridian and ellipsoid (HC,1,4,4 in PxRecordsSpecial.h) */ \
    X(HC143, HC_BaseCRSDetails, PxCRSGroupRecord, 26, &registerRefs_HC143, nullptr) \
    X(HC145, HC_PrimeMeridianDetails, PxCRSGroupRecord, 28, &registerRefs_HC145, nullptr) \
    X(HC146, HC_EllipsoidDetails, PxCRSGroupRecord, 29, &registerRefs_HC146, nullptr) \
    X(HC147, HC_VerticalDatumDetails, PxCRSGroupRecord, 30, &registerRefs_HC147, nullptr) \
    X(HC148, HC_EngineeringDatumDetails, PxCRSGroupRecord, 31, &registerRefs_HC148, nullptr) \
    /* Projection, coordinate system and axes */ \
    X(HC150, HC_ProjectionConversionDetails, PxCRSGroupRecord, 32, &registerRefs_HC150, nullptr) \
    X(HC151, HC_ProjectionConversionMethodDetails, PxCRSGroupRecord, 33, &registerRefs_HC151, nullptr) \
    X(HC152, HC_ProjectionConversionParameterDetails, PxCRSGroupRecord, 34, &registerRefs_HC152, nullptr) \
    X(HC160, HC_CoordinateSystemDetails, PxCRSGroupRecord, 35, &registerRefs_HC160, nullptr) \
    X(HC161, HC_CoordinateAxisDetails, PxCRSGroupRecord, 36, &registerRefs_HC161, nullptr) \
    /* Transformations and example conversions */ \
    X(HC170, HC_CoordinateTransformationImplicitIdentification, PxEntityRecord, 37, &registerRefs_HC170, nullptr) \
    X(HC180, HC_CoordinateTransformationName, PxEntityRecord, 38, &registerRefs_HC180, nullptr) \
    X(HC181, HC_CoordinateTransformationDetails, PxEntityRecord, 39, &registerRefs_HC181, nullptr) \
    X(HC182, HC_CoordinateTransformationMethodDetails, PxEntityRecord, 40, &registerRefs_HC182, nullptr) \
    X(HC183, HC_TransformationParameterFileDetails, PxEntityRecord, 41, &registerRefs_HC183, nullptr) \
    X(HC184, HC_TransformationParameterDetails, PxEntityRecord, 42, &registerRefs_HC184, nullptr) \
    X(HC190, HC_ExamplePointConversion, PxEntityRecord, 43, &registerRefs_HC190, &checkRecord_HC190) \
    X(HC191, HC_Examplepointconversion_involvingadynamicCRS, PxEntityRecord, 44, &registerRefs_HC191, &checkRecord_HC191) \
    /* Survey configuration and receivers */ \
    X(HC200, HC_GeneralSurveyConfigurationInformation, PxEntityRecord, 45, &registerRefs_HC200, nullptr) \
    X(HC210, HC_ProductionSystemInformation, PxEntityRecord, 46, &registerRefs_HC210, nullptr) \
    X(HC211, HC_ProductionSystemAttributes, PxEntityRecord, 47, &registerRefs_HC211, nullptr) \
    X(HC212, HC_AuxiliaryChannelDefinition, PxEntityRecord, 48, &registerRefs_HC212, nullptr) \
    X(HC213, HC_AttributeRecordTypeDefinition, PxEntityRecord, 49, &registerRefs_HC213, nullptr) \
    X(HC220, HC_ReceiverTypeDefinition, PxEntityRecord, 50, &registerRefs_HC220, nullptr) \
    X(HC221, HC_ReceiverAttributes_LandandOBSseismic, PxEntityRecord, 51, &registerRefs_HC221, &checkRecord_HC221) \
    /* Object summary */ \
    X(HC230, HC_ObjectSummaryInformation, PxEntityRecord, 52, &registerRefs_HC230, &checkRecord_HC230) \
    X(HC231, HC_PositioningObjectAttributes, PxEntityRecord, 53, &registerRefs_HC231, &checkRecord_HC231)

#define MARVOLEN_PX_P1_RECORDS(X) \
    /* Header */ \
    X(C1, P1_P1SpecificHeaderComment, PxEntityRecord, 54, nullptr, nullptr) \
    X(H1000, P1_FileContentsDescription, PxEntityRecord, 55, nullptr, nullptr) \
    X(H1010, P1_FileProcessingDetails, PxEntityRecord, 56, nullptr, nullptr) \
    X(H1020, P1_FileContentsAttribute, PxEntityRecord, 57, &registerRefs_H1020, nullptr) \
    X(H1100, P1_P1S1PositionRecordTypeDefinitions, PxEntityRecord, 58, &registerRefs_H1100, nullptr) \
    X(H1101, P1_P1S1PositionRecordQualityDefinition, PxEntityRecord, 59, &registerRefs_H1101, nullptr) \
    X(H1200, P1_R1ReceiverRecordTypeDefinition, PxEntityRecord, 60, &registerRefs_H1200, nullptr) \
    X(H1201, P1_R1ReceiverRecordQualityDefinition, PxEntityRecord, 61, &registerRefs_H1201, nullptr) \
    X(H1220, P1_SeismicReceiverGroupDefinition, PxEntityRecord, 62, &registerRefs_H1220, &checkRecord_H1220) \
    X(H1300, P1_X1RelationRecordDefinition, PxEntityRecord, 63, &registerRefs_H1300, nullptr) \
    /* Preplot, survey perimeter and current prediction definitions */ \
    X(H1400, P1_N1PreplotRecordTypeDefinition, PxEntityRecord, 64, &registerRefs_H1400, &checkRecord_H1400) \
    X(H1401, P1_N1PreplotRecordTypeAttributes, PxEntityRecord, 65, &registerRefs_H1401, nullptr) \
    X(H1410, P1_N1PreplotAdditionalDataFieldsDefinition, PxEntityRecord, 66, &registerRefs_H1410, nullptr) \
    X(H1500, P1_M1SurveyPerimeterDefinition, PxEntityRecord, 67, &registerRefs_H1500, nullptr) \
    X(H1501, P1_M1SurveyPerimeterAttributes, PxEntityRecord, 68, &registerRefs_H1501, nullptr) \
    X(H1600, P1_D1CurrentPredictionRecordDefinition, PxEntityRecord, 69, &registerRefs_H1600, nullptr) \
    /* Attributes, current predictions and edits */ \
    X(A1, P1_ProductionSystemAttributeRecord, PxEntityRecord, 70, &registerRefs_A1, nullptr) \
    X(D1, P1_CurrentPredictionDataRecord, PxEntityRecord, 71, &registerRefs_D1, nullptr) \
    X(K10, P1_ShotEditsRecordDefinition, PxEntityRecord, 72, &registerRefs_K10, nullptr) \
    X(K11, P1_ReceiverEditsRecord, PxEntityRecord, 73, &registerRefs_K11, nullptr) \
    /* Survey perimeter and preplot lines */ \
    X(M1, P1_SurveyPerimeterPositions, PxEntityRecord, 74, &registerRefs_M1, nullptr) \
    X(N10, P1_PreplotLineDetails, PxEntityRecord, 75, &registerRefs_N10, nullptr) \
    X(N11, P1_PreplotLine_SinglePositionRecord, PxEntityRecord, 76, &registerRefs_N11, &checkRecord_N11) \
    X(N12, P1_PreplotLine_StraightLineSegmentRecord, PxEntityRecord, 77, &registerRefs_N12, &checkRecord_N12) \
    X(N13, P1_PreplotLine_ArcSegmentRecord, PxEntityRecord, 78, &registerRefs_N13, &checkRecord_N13) \
    X(N14, P1_PreplotLine_SpiralSegmentRecord, PxEntityRecord, 79, &registerRefs_N14, &checkRecord_N14) \
    X(N15, P1_PreplotLine_additionaldatafields_onlyrecorddefinition, PxEntityRecord, 80, &registerRefs_N15, nullptr) \
    X(N16, P1_Receiver_streamermountedpreplotline_pointpositionrecorddefinition, PxEntityRecord, 81, &registerRefs_N16, nullptr) \
    /* Positions and relations (R1 in PxRecordsSpecial.h) */ \
    X(P1, P1_PositionRecord, PxPositionRecord, 82, &registerRefs_P1, nullptr) \
    X(S1, P1_FiredEnergySourcePositionRecord, PxPositionRecord, 84, &registerRefs_S1, nullptr) \
    X(X10, P1_ReceiverRelationRecord, PxEntityRecord, 85, &registerRefs_X10, &checkRecord_X10) \
    X(X11, P1_SourceRelationRecord, PxEntityRecord, 86, &registerRefs_X11, &checkRecord_X11)

#define MARVOLEN_PX_P2_HEADER_RECORDS(X) \
    /* Comment and acquisition lines */ \
    X(C2, P2_P2SpecificHeaderComment, PxEntityRecord, 87, nullptr, nullptr) \
    X(H2000, P2_AcquisitionLinePrefix, PxEntityRecord, 88, nullptr, nullptr) \
    X(H2001, P2_AcquisitionLineDetails, PxEntityRecord, 89, &registerRefs_H2001, nullptr) \
    /* Preplot definitions and preplot lines */ \
    X(H2010, P2_PreplotRecordTypeDefinition, PxEntityRecord, 90, &registerRefs_H2010, &checkRecord_H2010) \
    X(H2011, P2_PreplotRecordTypeAttributes, PxEntityRecord, 91, &registerRefs_H2011, nullptr) \
    X(H2012, P2_PreplotAdditionalDataFieldsDefinition, PxEntityRecord, 92, &registerRefs_H2012, nullptr) \
    X(H2020, P2_PreplotLineDetails, PxEntityRecord, 93, &registerRefs_H2020, nullptr) \
    X(H2021, P2_PreplotLine_SinglePositionRecord, PxEntityRecord, 94, &registerRefs_H2021, &checkRecord_H2021) \
    X(H2022, P2_PreplotLine_LineSegmentRecord, PxEntityRecord, 95, &registerRefs_H2022, &checkRecord_H2022) \
    X(H2023, P2_PreplotLine_ArcSegmentRecord, PxEntityRecord, 96, &registerRefs_H2023, &checkRecord_H2023) \
    X(H2024, P2_PreplotLine_SpiralSegmentRecord, PxEntityRecord, 97, &registerRefs_H2024, &checkRecord_H2024) \
    X(H2026, P2_Receiver_StreamermountedPreplotLine_PointPositionRecord, PxEntityRecord, 98, &registerRefs_H2026, &checkRecord_H2026) \
    /* Magnetic variation, speed of sound and tidal corrections */ \
    X(H2030, P2_MagneticVariationDescription, PxEntityRecord, 99, nullptr, nullptr) \
    X(H2031, P2_MagneticVariationGeneralInformation, PxEntityRecord, 100, &registerRefs_H2031, nullptr) \
    X(H2032, P2_MagneticVariationData, PxEntityRecord, 101, nullptr, &checkRecord_H2032) \
    X(H2040, P2_ObservedSpeedofSoundDefinitions, PxEntityRecord, 102, &registerRefs_H2040, &checkRecord_H2040) \
    X(H2041, P2_ObservedSpeedofSoundProfile, PxEntityRecord, 103, &registerRefs_H2041, nullptr) \
    X(H2050, P2_TidalCorrectionPortDefinition, PxEntityRecord, 104, &registerRefs_H2050, &checkRecord_H2050) \
    X(H2051, P2_TidalCorrectionHarmonicData, PxEntityRecord, 105, &registerRefs_H2051, nullptr) \
    X(H2052, P2_TidalCorrectionCorrectionData, PxEntityRecord, 106, &registerRefs_H2052, nullptr) \
    /* Vessel, steering and event definitions */ \
    X(H2100, P2_VesselReferencePointDefinition, PxEntityRecord, 107, nullptr, &checkRecord_H2100) \
    X(H2110, P2_SteeredPointDefinition, PxEntityRecord, 108, nullptr, &checkRecord_H2110) \
    X(H2111, P2_PivotPointDefinition, PxEntityRecord, 109, nullptr, &checkRecord_H2111) \
    X(H2112, P2_ShotReferencePointDefinition, PxEntityRecord, 110, nullptr, &checkRecord_H2112) \
    X(H2113, P2_StreamerSteeringDefinition, PxEntityRecord, 111, &registerRefs_H2113, &checkRecord_H2113) \
    X(H2114, P2_SourceArraySteeringDefinition, PxEntityRecord, 112, &registerRefs_H2114, nullptr) \
    X(H2115, P2_USBLSystemDefinition, PxEntityRecord, 113, &registerRefs_H2115, nullptr) \
    X(H2120, P2_VesselTimeSystemDefinition, PxEntityRecord, 114, &registerRefs_H2120, &checkRecord_H2120) \
    X(H2130, P2_DefinitionofGeneralEventData, PxEntityRecord, 115, &registerRefs_H2130, nullptr) \
    /* Streamers and sources */ \
    X(H2200, P2_StreamerComponentTypeDefinitions, PxEntityRecord, 116, &registerRefs_H2200, nullptr) \
    X(H2201, P2_ReceiverRecordTypeDefinition, PxEntityRecord, 117, &registerRefs_H2201, nullptr) \
    X(H2210, P2_StreamerLayoutDefinition, PxEntityRecord, 118, &registerRefs_H2210, &checkRecord_H2210) \
    X(H2220, P2_SeismicReceiverGroupDefinitions, PxEntityRecord, 119, &registerRefs_H2220, &checkRecord_H2220) \
    X(H2300, P2_GunArrayDefinition, PxEntityRecord, 120, &registerRefs_H2300, &checkRecord_H2300) \
    X(H2310, P2_IndividualGunDefinition, PxEntityRecord, 121, &registerRefs_H2310, &checkRecord_H2310) \
    /* Positioning systems, nodes and observations */ \
    X(H2500, P2_ObservationTypeDefinition, PxEntityRecord, 122, &registerRefs_H2500, nullptr) \
    X(H2510, P2_PositioningSystemDefinition, PxEntityRecord, 123, &registerRefs_H2510, nullptr) \
    X(H2520, P2_NodeDefinition_fixedlocations, PxEntityRecord, 124, &registerRefs_H2520, &checkRecord_H2520) \
    X(H2530, P2_NodeDefinition_nonfixedlocations, PxEntityRecord, 125, &registerRefs_H2530, nullptr) \
    X(H2540, P2_ObservationDefinition, PxEntityRecord, 126, &registerRefs_H2540, &checkRecord_H2540) \
    X(H2541, P2_ObservationDefinitionAdditionalDefinition, PxEntityRecord, 127, &registerRefs_H2541, nullptr) \
    X(H2542, P2_DifferentialObservationfollowuprecord, PxEntityRecord, 128, &registerRefs_H2542, nullptr) \
    X(H2543, P2_CompositeRangefollowuprecord, PxEntityRecord, 129, &registerRefs_H2543, &checkRecord_H2543) \
    X(H2544, P2_InstrumentCorrection, PxEntityRecord, 130, &registerRefs_H2544, &checkRecord_H2544) \
    X(H2550, P2_PositionObservationDefinition, PxEntityRecord, 131, &registerRefs_H2550, &checkRecord_H2550) \
    /* GNSS receivers and correction sources */ \
    X(H2600, P2_GNSSSystemDescription, PxEntityRecord, 132, &registerRefs_H2600, nullptr) \
    X(H2610, P2_DefinitionofDifferentialReferenceStations, PxEntityRecord, 133, &registerRefs_H2610, &checkRecord_H2610) \
    X(H2620, P2_GNSSReceiverDefinition, PxEntityRecord, 134, &registerRefs_H2620, &checkRecord_H2620) \
    X(H2650, P2_GNSSReceiverRawDataRecordingDefinition, PxEntityRecord, 135, &registerRefs_H2650, nullptr) \
    X(H2651, P2_GNSSReceiverRawDataHeader, PxEntityRecord, 136, &registerRefs_H2651, nullptr) \
    X(H2660, P2_CorrectionSourceDefinition, PxEntityRecord, 137, &registerRefs_H2660, &checkRecord_H2660) \
    X(H2661, P2_CorrectionSourceRawDataRecordingDefinition, PxEntityRecord, 138, &registerRefs_H2661, nullptr) \
    X(H2662, P2_CorrectionSourceRawDataHeader, PxEntityRecord, 139, &registerRefs_H2662, nullptr)

#define MARVOLEN_PX_P2_DATA_RECORDS(X) \
    X(E2100, P2_GeneralEventData, PxEntityRecord, 140, &registerRefs_E2100, nullptr) \
    X(E2101, P2_EventAttributeData, PxEntityRecord, 141, &registerRefs_E2101, nullptr) \
    X(T2052, P2_TidalCorrectionRealtimeCorrectionData, PxEntityRecord, 142, &registerRefs_T2052, nullptr) \
    X(T2110, P2_AuxiliarySeismicChannelData, PxEntityRecord, 143, &registerRefs_T2110, nullptr) \
    X(T2112, P2_SteeredStreamerReferenceUpdate, PxEntityRecord, 144, &registerRefs_T2112, nullptr) \
    X(T2113, P2_SteeredStreamerReferenceUpdatev2, PxEntityRecord, 145, &registerRefs_T2113, nullptr) \
    X(T2114, P2_SteeredSourceArrayReferenceUpdate, PxEntityRecord, 146, &registerRefs_T2114, nullptr) \
    X(T2330, P2_SourceFiredEvent_SeismicRecordIdandLocalOffset, PxEntityRecord, 147, &registerRefs_T2330, nullptr) \
    X(T2331, P2_SourceFiredEventandGunFiringData, PxEntityRecord, 148, &registerRefs_T2331, nullptr) \
    X(T2540, P2_ObservationData, PxSkippingEntityRecord, 149, &registerRefs_T2540, nullptr) \
    X(T2541, P2_ObservationParametersUpdate, PxEntityRecord, 150, &registerRefs_T2541, nullptr) \
    X(T2542, P2_OnlineObservationDefinition, PxEntityRecord, 151, &registerRefs_T2542, nullptr) \
    X(T2550, P2_PositionData, PxEntityRecord, 152, &registerRefs_T2550, nullptr) \
    X(T2651, P2_GNSSReceiverRawData, PxEntityRecord, 153, &registerRefs_T2651, nullptr) \
    X(T2662, P2_CorrectionSourceRawData, PxEntityRecord, 154, &registerRefs_T2662, nullptr)

#define MARVOLEN_PX_P6_RECORDS(X) \
    X(C6, P6_P6SpecificHeaderComment, PxEntityRecord, 155, nullptr, nullptr) \
    X(H6000, P6_FileContentsDescription, PxEntityRecord, 156, nullptr, nullptr) \
    X(H6010, P6_FileProcessingDetails, PxEntityRecord, 157, nullptr, nullptr) \
    X(H6020, P6_FileContentsAttribute, PxEntityRecord, 158, &registerRefs_H6020, nullptr) \
    X(H6100, P6_BinNodePositionRecordTypeDefinitions, PxEntityRecord, 159, &registerRefs_H6100, nullptr) \
    X(H6200, P6_M6SurveyPerimeterDefinition, PxEntityRecord, 160, &registerRefs_H6200, nullptr) \
    X(H6300, P6_BinGridAttributes, PxEntityRecord, 161, &registerRefs_H6300, nullptr) \
    X(B6, P6_BinNodePositionRecord, PxEntityRecord, 162, &registerRefs_B6, nullptr) \
    X(M6, P6_SurveyPerimeterPositions, PxEntityRecord, 163, &registerRefs_M6, nullptr)

#define MARVOLEN_PX_RECORDS(X)            \
    MARVOLEN_PX_COMMON_HEADER_RECORDS(X) \
    MARVOLEN_PX_P1_RECORDS(X)            \
    MARVOLEN_PX_P2_HEADER_RECORDS(X)     \
    MARVOLEN_PX_P2_DATA_RECORDS(X)       \
    MARVOLEN_PX_P6_RECORDS(X)

// Defines the classes of a table and registerFunction, which enters their
// constructors in the record factory's table.
#define MARVOLEN_PX_DEFINE_RECORD_TABLE(table, registerFunction) \
    table(MARVOLEN_PX_DEFINE_RECORD)                             \
    void registerFunction()                                      \
    {                                                            \
        table(MARVOLEN_PX_REGISTER_RECORD)                       \
    }

namespace Domain {

MARVOLEN_PX_RECORDS(MARVOLEN_PX_DECLARE_RECORD)

void registerPxCommonHeaderRecords();
void registerPxP1Records();
void registerPxP2HeaderRecords();
void registerPxP2DataRecords();
void registerPxP6Records();

}  // namespace Domain

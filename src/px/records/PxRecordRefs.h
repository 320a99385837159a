#pragma once

// What each record kind registers with the two registries of the file being
// read and what it checks against them: free functions over the record's
// entities, which the record classes' registerRefs and checkRecord forward
// to. They set the data types of the entities' variant fields in place and
// leave every finding as a pending message of a registry; none throws.
// Each is named <operation>_<suffix> after its record class
// (PxRecord_<identifier without commas>).

#include <cstdint>
#include <span>
#include <vector>

// Record class suffix and entity class of the kinds whose registration
// registers or checks anything.
#define MARVOLEN_PX_REGISTER_REFS(X)                                  \
    X(IOGP, HC_FileIdentificationRecordv2)                           \
    X(OGP, HC_FileIdentificationRecord)                              \
    X(HC000, HC_Fileversionhistory)                                  \
    X(HC110, HC_UnitsofMeasureDefinition)                            \
    X(HC111, HC_ExampleUnitConversion)                               \
    X(HC120, HC_TimeReferenceSystem)                                 \
    X(HC121, HC_ExampleTimeConversions)                              \
    X(HC130, HC_CoordinateReferenceSystemImplicitIdentification)     \
    X(HC131, HC_CoordinateReferenceSystemRelatedFileVersion)         \
    X(HC140, HC_CoordinateReferenceSystemDetails_ExplicitDefinition) \
    X(HC141, HC_CompoundCRSHorizontalCRSIdentification)              \
    X(HC142, HC_CompoundCRSVerticalCRSIdentification)                \
    X(HC143, HC_BaseCRSDetails)                                      \
    X(HC144, HC_GeodeticDatumDetails)                                \
    X(HC145, HC_PrimeMeridianDetails)                                \
    X(HC146, HC_EllipsoidDetails)                                    \
    X(HC147, HC_VerticalDatumDetails)                                \
    X(HC148, HC_EngineeringDatumDetails)                             \
    X(HC150, HC_ProjectionConversionDetails)                         \
    X(HC151, HC_ProjectionConversionMethodDetails)                   \
    X(HC152, HC_ProjectionConversionParameterDetails)                \
    X(HC160, HC_CoordinateSystemDetails)                             \
    X(HC161, HC_CoordinateAxisDetails)                               \
    X(HC170, HC_CoordinateTransformationImplicitIdentification)      \
    X(HC180, HC_CoordinateTransformationName)                        \
    X(HC181, HC_CoordinateTransformationDetails)                     \
    X(HC182, HC_CoordinateTransformationMethodDetails)               \
    X(HC183, HC_TransformationParameterFileDetails)                  \
    X(HC184, HC_TransformationParameterDetails)                      \
    X(HC190, HC_ExamplePointConversion)                              \
    X(HC191, HC_Examplepointconversion_involvingadynamicCRS)         \
    X(HC200, HC_GeneralSurveyConfigurationInformation)               \
    X(HC210, HC_ProductionSystemInformation)                         \
    X(HC211, HC_ProductionSystemAttributes)                          \
    X(HC212, HC_AuxiliaryChannelDefinition)                          \
    X(HC213, HC_AttributeRecordTypeDefinition)                       \
    X(HC220, HC_ReceiverTypeDefinition)                              \
    X(HC221, HC_ReceiverAttributes_LandandOBSseismic)                \
    X(HC230, HC_ObjectSummaryInformation)                            \
    X(HC231, HC_PositioningObjectAttributes)                         \
    X(H1020, P1_FileContentsAttribute)                               \
    X(H1100, P1_P1S1PositionRecordTypeDefinitions)                   \
    X(H1101, P1_P1S1PositionRecordQualityDefinition)                 \
    X(H1200, P1_R1ReceiverRecordTypeDefinition)                      \
    X(H1201, P1_R1ReceiverRecordQualityDefinition)                   \
    X(H1220, P1_SeismicReceiverGroupDefinition)                      \
    X(H1300, P1_X1RelationRecordDefinition)                          \
    X(H1400, P1_N1PreplotRecordTypeDefinition)                       \
    X(H1401, P1_N1PreplotRecordTypeAttributes)                       \
    X(H1410, P1_N1PreplotAdditionalDataFieldsDefinition)             \
    X(H1500, P1_M1SurveyPerimeterDefinition)                         \
    X(H1501, P1_M1SurveyPerimeterAttributes)                         \
    X(H1600, P1_D1CurrentPredictionRecordDefinition)                 \
    X(A1, P1_ProductionSystemAttributeRecord)                        \
    X(D1, P1_CurrentPredictionDataRecord)                            \
    X(K10, P1_ShotEditsRecordDefinition)                             \
    X(K11, P1_ReceiverEditsRecord)                                   \
    X(M1, P1_SurveyPerimeterPositions)                               \
    X(N10, P1_PreplotLineDetails)                                    \
    X(N11, P1_PreplotLine_SinglePositionRecord)                      \
    X(N12, P1_PreplotLine_StraightLineSegmentRecord)                 \
    X(N13, P1_PreplotLine_ArcSegmentRecord)                          \
    X(N14, P1_PreplotLine_SpiralSegmentRecord)                       \
    X(N15, P1_PreplotLine_additionaldatafields_onlyrecorddefinition) \
    X(N16, P1_Receiver_streamermountedpreplotline_pointpositionrecorddefinition) \
    X(P1, P1_PositionRecord)                                         \
    X(R1, P1_ReceiverPositionRecord)                                 \
    X(S1, P1_FiredEnergySourcePositionRecord)                        \
    X(X10, P1_ReceiverRelationRecord)                                \
    X(X11, P1_SourceRelationRecord)                                  \
    X(H6020, P6_FileContentsAttribute)                               \
    X(H6100, P6_BinNodePositionRecordTypeDefinitions)                \
    X(H6200, P6_M6SurveyPerimeterDefinition)                         \
    X(H6300, P6_BinGridAttributes)                                   \
    X(B6, P6_BinNodePositionRecord)                                  \
    X(M6, P6_SurveyPerimeterPositions)                               \
    X(H2001, P2_AcquisitionLineDetails)                              \
    X(H2010, P2_PreplotRecordTypeDefinition)                         \
    X(H2011, P2_PreplotRecordTypeAttributes)                         \
    X(H2012, P2_PreplotAdditionalDataFieldsDefinition)               \
    X(H2020, P2_PreplotLineDetails)                                  \
    X(H2021, P2_PreplotLine_SinglePositionRecord)                    \
    X(H2022, P2_PreplotLine_LineSegmentRecord)                       \
    X(H2023, P2_PreplotLine_ArcSegmentRecord)                        \
    X(H2024, P2_PreplotLine_SpiralSegmentRecord)                     \
    X(H2026, P2_Receiver_StreamermountedPreplotLine_PointPositionRecord) \
    X(H2201, P2_ReceiverRecordTypeDefinition)                        \
    X(H2220, P2_SeismicReceiverGroupDefinitions) \
    X(H2031, P2_MagneticVariationGeneralInformation) \
    X(H2040, P2_ObservedSpeedofSoundDefinitions) \
    X(H2041, P2_ObservedSpeedofSoundProfile) \
    X(H2050, P2_TidalCorrectionPortDefinition) \
    X(H2051, P2_TidalCorrectionHarmonicData) \
    X(H2052, P2_TidalCorrectionCorrectionData) \
    X(H2113, P2_StreamerSteeringDefinition) \
    X(H2114, P2_SourceArraySteeringDefinition) \
    X(H2115, P2_USBLSystemDefinition) \
    X(H2120, P2_VesselTimeSystemDefinition) \
    X(H2130, P2_DefinitionofGeneralEventData) \
    X(H2200, P2_StreamerComponentTypeDefinitions) \
    X(H2210, P2_StreamerLayoutDefinition) \
    X(H2300, P2_GunArrayDefinition) \
    X(H2310, P2_IndividualGunDefinition) \
    X(H2500, P2_ObservationTypeDefinition) \
    X(H2510, P2_PositioningSystemDefinition) \
    X(H2520, P2_NodeDefinition_fixedlocations) \
    X(H2530, P2_NodeDefinition_nonfixedlocations) \
    X(H2540, P2_ObservationDefinition) \
    X(H2541, P2_ObservationDefinitionAdditionalDefinition) \
    X(H2542, P2_DifferentialObservationfollowuprecord) \
    X(H2543, P2_CompositeRangefollowuprecord) \
    X(H2544, P2_InstrumentCorrection) \
    X(H2550, P2_PositionObservationDefinition) \
    X(H2600, P2_GNSSSystemDescription) \
    X(H2610, P2_DefinitionofDifferentialReferenceStations) \
    X(H2620, P2_GNSSReceiverDefinition) \
    X(H2650, P2_GNSSReceiverRawDataRecordingDefinition) \
    X(H2651, P2_GNSSReceiverRawDataHeader) \
    X(H2660, P2_CorrectionSourceDefinition) \
    X(H2661, P2_CorrectionSourceRawDataRecordingDefinition) \
    X(H2662, P2_CorrectionSourceRawDataHeader) \
    X(E2100, P2_GeneralEventData) \
    X(E2101, P2_EventAttributeData) \
    X(T2052, P2_TidalCorrectionRealtimeCorrectionData) \
    X(T2110, P2_AuxiliarySeismicChannelData) \
    X(T2112, P2_SteeredStreamerReferenceUpdate) \
    X(T2113, P2_SteeredStreamerReferenceUpdatev2) \
    X(T2114, P2_SteeredSourceArrayReferenceUpdate) \
    X(T2330, P2_SourceFiredEvent_SeismicRecordIdandLocalOffset) \
    X(T2331, P2_SourceFiredEventandGunFiringData) \
    X(T2541, P2_ObservationParametersUpdate) \
    X(T2542, P2_OnlineObservationDefinition) \
    X(T2550, P2_PositionData) \
    X(T2651, P2_GNSSReceiverRawData) \
    X(T2662, P2_CorrectionSourceRawData)

// The kinds with record checks, run once the header is complete.
#define MARVOLEN_PX_CHECK_RECORD(X)                                   \
    X(HC141, HC_CompoundCRSHorizontalCRSIdentification)              \
    X(HC142, HC_CompoundCRSVerticalCRSIdentification)                \
    X(HC190, HC_ExamplePointConversion)                              \
    X(HC191, HC_Examplepointconversion_involvingadynamicCRS)         \
    X(HC221, HC_ReceiverAttributes_LandandOBSseismic)                \
    X(HC230, HC_ObjectSummaryInformation)                            \
    X(HC231, HC_PositioningObjectAttributes)                         \
    X(H1220, P1_SeismicReceiverGroupDefinition)                      \
    X(H1400, P1_N1PreplotRecordTypeDefinition)                       \
    X(X10, P1_ReceiverRelationRecord)                                \
    X(X11, P1_SourceRelationRecord)                                  \
    X(N11, P1_PreplotLine_SinglePositionRecord)                      \
    X(N12, P1_PreplotLine_StraightLineSegmentRecord)                 \
    X(N13, P1_PreplotLine_ArcSegmentRecord)                          \
    X(N14, P1_PreplotLine_SpiralSegmentRecord)                       \
    X(H2010, P2_PreplotRecordTypeDefinition)                         \
    X(H2220, P2_SeismicReceiverGroupDefinitions)                     \
    X(H2021, P2_PreplotLine_SinglePositionRecord)                    \
    X(H2022, P2_PreplotLine_LineSegmentRecord)                       \
    X(H2023, P2_PreplotLine_ArcSegmentRecord)                        \
    X(H2024, P2_PreplotLine_SpiralSegmentRecord)                     \
    X(H2026, P2_Receiver_StreamermountedPreplotLine_PointPositionRecord) \
    X(H2032, P2_MagneticVariationData) \
    X(H2040, P2_ObservedSpeedofSoundDefinitions) \
    X(H2050, P2_TidalCorrectionPortDefinition) \
    X(H2100, P2_VesselReferencePointDefinition) \
    X(H2110, P2_SteeredPointDefinition) \
    X(H2111, P2_PivotPointDefinition) \
    X(H2112, P2_ShotReferencePointDefinition) \
    X(H2113, P2_StreamerSteeringDefinition) \
    X(H2120, P2_VesselTimeSystemDefinition) \
    X(H2210, P2_StreamerLayoutDefinition) \
    X(H2300, P2_GunArrayDefinition) \
    X(H2310, P2_IndividualGunDefinition) \
    X(H2520, P2_NodeDefinition_fixedlocations) \
    X(H2540, P2_ObservationDefinition) \
    X(H2543, P2_CompositeRangefollowuprecord) \
    X(H2544, P2_InstrumentCorrection) \
    X(H2550, P2_PositionObservationDefinition) \
    X(H2610, P2_DefinitionofDifferentialReferenceStations) \
    X(H2620, P2_GNSSReceiverDefinition) \
    X(H2660, P2_CorrectionSourceDefinition)

namespace Domain {

class PxRecordsRefData;
class PxRecordsVariantData;

namespace Px11 {
class P2_ObservationData;
#define PX_DECLARE_ENTITY(record, Entity) class Entity;
MARVOLEN_PX_REGISTER_REFS(PX_DECLARE_ENTITY)
MARVOLEN_PX_CHECK_RECORD(PX_DECLARE_ENTITY)
#undef PX_DECLARE_ENTITY
}  // namespace Px11

#define PX_DECLARE_OPERATION(operation, record, Entity)                                                    \
    void operation##_##record(std::span<Px11::Entity> entities, PxRecordsRefData& refs,                \
                              PxRecordsVariantData& variants);
#define PX_DECLARE_REGISTER_REFS(record, Entity) PX_DECLARE_OPERATION(registerRefs, record, Entity)
#define PX_DECLARE_CHECK_RECORD(record, Entity) PX_DECLARE_OPERATION(checkRecord, record, Entity)
MARVOLEN_PX_REGISTER_REFS(PX_DECLARE_REGISTER_REFS)
MARVOLEN_PX_CHECK_RECORD(PX_DECLARE_CHECK_RECORD)
#undef PX_DECLARE_REGISTER_REFS
#undef PX_DECLARE_CHECK_RECORD
#undef PX_DECLARE_OPERATION

// Observation data marks entries the reader skips: skipped[i] set leaves
// entry i untouched (entries beyond the list are taken).
void registerRefs_T2540(std::span<Px11::P2_ObservationData> entities, const std::vector<bool>& skipped,
                        PxRecordsRefData& refs, PxRecordsVariantData& variants);

}  // namespace Domain

/*
 * One table of record kinds, kept as macros that apply a macro X to each row, drives the
 * declarations here. Five partial tables are joined into one, and the joined table is expanded
 * twice: first to forward-declare the entity classes in Px11, then to declare the free functions
 * that take spans of them, so the first expansion must stay ahead of the second. The last two
 * words of a row are pasted onto a macro prefix and so choose which functions the row gets. HC144
 * has no row, and its class and function are declared by hand. The helper macros are undefined
 * after use, while the tables stay defined for files that include this one.
 */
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
// entity class, base template, registration, record check); the kind is
// Px11RecordKind::<suffix> (Px11RecordKinds.h). The registration is
// registerRefs, registerSkipped (registerRefs_<suffix> given the record, to
// ask which entries it skips) or none; the record check, run once the
// header is complete, checkRecord or none. HC,1,4,4 has a class of its own
// (PxRecordsSpecial.h).
#define MARVOLEN_PX_COMMON_HEADER_RECORDS(X) \
    /* File identification and comments */ \
    X(IOGP, HC_FileIdentificationRecordv2, PxEntityRecord, registerRefs, none) \
    X(OGP, HC_FileIdentificationRecord, PxEntityRecord, registerRefs, none) \
    X(CC, HC_CommonHeaderComment_contextsensitive, PxEntityRecord, none, none) \
    X(CC000, HC_Comment_general, PxEntityRecord, none, none) \
    X(CC100, HC_AdditionalInformation, PxEntityRecord, none, none) \
    /* Project and survey description */ \
    X(HC000, HC_Fileversionhistory, PxEntityRecord, registerRefs, none) \
    X(HC010, HC_ProjectName, PxEntityRecord, none, none) \
    X(HC020, HC_SurveyDescription, PxEntityRecord, none, none) \
    X(HC030, HC_GeographicExtent, PxEntityRecord, none, none) \
    X(HC040, HC_Client, PxEntityRecord, none, none) \
    X(HC050, HC_GeophysicalContractor, PxEntityRecord, none, none) \
    X(HC060, HC_PositioningContractor, PxEntityRecord, none, none) \
    X(HC070, HC_PositionProcessingContractor, PxEntityRecord, none, none) \
    X(HC080, HC_PreplotProducer, PxEntityRecord, none, none) \
    X(HC090, HC_BinGridProducer, PxEntityRecord, none, none) \
    /* Reference systems summary, units and time */ \
    X(HC100, HC_ReferenceSystemsSummaryInformation, PxEntityRecord, none, none) \
    X(HC110, HC_UnitsofMeasureDefinition, PxEntityRecord, registerRefs, none) \
    X(HC111, HC_ExampleUnitConversion, PxEntityRecord, registerRefs, none) \
    X(HC120, HC_TimeReferenceSystem, PxEntityRecord, registerRefs, none) \
    X(HC121, HC_ExampleTimeConversions, PxEntityRecord, registerRefs, none) \
    /* CRS identification and compound CRSs */ \
    X(HC130, HC_CoordinateReferenceSystemImplicitIdentification, PxCRSGroupRecord, registerRefs, none) \
    X(HC131, HC_CoordinateReferenceSystemRelatedFileVersion, PxEntityRecord, registerRefs, none) \
    X(HC140, HC_CoordinateReferenceSystemDetails_ExplicitDefinition, PxCRSGroupRecord, registerRefs, none) \
    X(HC141, HC_CompoundCRSHorizontalCRSIdentification, PxCRSGroupRecord, registerRefs, checkRecord) \
    X(HC142, HC_CompoundCRSVerticalCRSIdentification, PxCRSGroupRecord, registerRefs, checkRecord) \
    /* Base CRS, datums, prime meridian and ellipsoid (HC,1,4,4 in PxRecordsSpecial.h) */ \
    X(HC143, HC_BaseCRSDetails, PxCRSGroupRecord, registerRefs, none) \
    X(HC145, HC_PrimeMeridianDetails, PxCRSGroupRecord, registerRefs, none) \
    X(HC146, HC_EllipsoidDetails, PxCRSGroupRecord, registerRefs, none) \
    X(HC147, HC_VerticalDatumDetails, PxCRSGroupRecord, registerRefs, none) \
    X(HC148, HC_EngineeringDatumDetails, PxCRSGroupRecord, registerRefs, none) \
    /* Projection, coordinate system and axes */ \
    X(HC150, HC_ProjectionConversionDetails, PxCRSGroupRecord, registerRefs, none) \
    X(HC151, HC_ProjectionConversionMethodDetails, PxCRSGroupRecord, registerRefs, none) \
    X(HC152, HC_ProjectionConversionParameterDetails, PxCRSGroupRecord, registerRefs, none) \
    X(HC160, HC_CoordinateSystemDetails, PxCRSGroupRecord, registerRefs, none) \
    X(HC161, HC_CoordinateAxisDetails, PxCRSGroupRecord, registerRefs, none) \
    /* Transformations and example conversions */ \
    X(HC170, HC_CoordinateTransformationImplicitIdentification, PxEntityRecord, registerRefs, none) \
    X(HC180, HC_CoordinateTransformationName, PxEntityRecord, registerRefs, none) \
    X(HC181, HC_CoordinateTransformationDetails, PxEntityRecord, registerRefs, none) \
    X(HC182, HC_CoordinateTransformationMethodDetails, PxEntityRecord, registerRefs, none) \
    X(HC183, HC_TransformationParameterFileDetails, PxEntityRecord, registerRefs, none) \
    X(HC184, HC_TransformationParameterDetails, PxEntityRecord, registerRefs, none) \
    X(HC190, HC_ExamplePointConversion, PxEntityRecord, registerRefs, checkRecord) \
    X(HC191, HC_Examplepointconversion_involvingadynamicCRS, PxEntityRecord, registerRefs, checkRecord) \
    /* Survey configuration and receivers */ \
    X(HC200, HC_GeneralSurveyConfigurationInformation, PxEntityRecord, registerRefs, none) \
    X(HC210, HC_ProductionSystemInformation, PxEntityRecord, registerRefs, none) \
    X(HC211, HC_ProductionSystemAttributes, PxEntityRecord, registerRefs, none) \
    X(HC212, HC_AuxiliaryChannelDefinition, PxEntityRecord, registerRefs, none) \
    X(HC213, HC_AttributeRecordTypeDefinition, PxEntityRecord, registerRefs, none) \
    X(HC220, HC_ReceiverTypeDefinition, PxEntityRecord, registerRefs, none) \
    X(HC221, HC_ReceiverAttributes_LandandOBSseismic, PxEntityRecord, registerRefs, checkRecord) \
    /* Object summary */ \
    X(HC230, HC_ObjectSummaryInformation, PxEntityRecord, registerRefs, checkRecord) \
    X(HC231, HC_PositioningObjectAttributes, PxEntityRecord, registerRefs, checkRecord)

// Each row but the last must end in a backslash, with nothing after it, or the table stops there.
// Headings inside a table have to be block comments: lines are joined before comments are removed,
// so a // comment ending in a backslash would swallow the rows below it. In this table every row
// with a record check also registers: H1220 gets both functions, H1020 only registerRefs_H1020,
// and C1 only its entity class declaration.
#define MARVOLEN_PX_P1_RECORDS(X) \
    /* Header */ \
    X(C1, P1_P1SpecificHeaderComment, PxEntityRecord, none, none) \
    X(H1000, P1_FileContentsDescription, PxEntityRecord, none, none) \
    X(H1010, P1_FileProcessingDetails, PxEntityRecord, none, none) \
    X(H1020, P1_FileContentsAttribute, PxEntityRecord, registerRefs, none) \
    X(H1100, P1_P1S1PositionRecordTypeDefinitions, PxEntityRecord, registerRefs, none) \
    X(H1101, P1_P1S1PositionRecordQualityDefinition, PxEntityRecord, registerRefs, none) \
    X(H1200, P1_R1ReceiverRecordTypeDefinition, PxEntityRecord, registerRefs, none) \
    X(H1201, P1_R1ReceiverRecordQualityDefinition, PxEntityRecord, registerRefs, none) \
    X(H1220, P1_SeismicReceiverGroupDefinition, PxEntityRecord, registerRefs, checkRecord) \
    X(H1300, P1_X1RelationRecordDefinition, PxEntityRecord, registerRefs, none) \
    /* Preplot, survey perimeter and current prediction definitions */ \
    X(H1400, P1_N1PreplotRecordTypeDefinition, PxEntityRecord, registerRefs, checkRecord) \
    X(H1401, P1_N1PreplotRecordTypeAttributes, PxEntityRecord, registerRefs, none) \
    X(H1410, P1_N1PreplotAdditionalDataFieldsDefinition, PxEntityRecord, registerRefs, none) \
    X(H1500, P1_M1SurveyPerimeterDefinition, PxEntityRecord, registerRefs, none) \
    X(H1501, P1_M1SurveyPerimeterAttributes, PxEntityRecord, registerRefs, none) \
    X(H1600, P1_D1CurrentPredictionRecordDefinition, PxEntityRecord, registerRefs, none) \
    /* Attributes, current predictions and edits */ \
    X(A1, P1_ProductionSystemAttributeRecord, PxEntityRecord, registerRefs, none) \
    X(D1, P1_CurrentPredictionDataRecord, PxEntityRecord, registerRefs, none) \
    X(K10, P1_ShotEditsRecordDefinition, PxEntityRecord, registerRefs, none) \
    X(K11, P1_ReceiverEditsRecord, PxEntityRecord, registerRefs, none) \
    /* Survey perimeter and preplot lines */ \
    X(M1, P1_SurveyPerimeterPositions, PxEntityRecord, registerRefs, none) \
    X(N10, P1_PreplotLineDetails, PxEntityRecord, registerRefs, none) \
    X(N11, P1_PreplotLine_SinglePositionRecord, PxEntityRecord, registerRefs, checkRecord) \
    X(N12, P1_PreplotLine_StraightLineSegmentRecord, PxEntityRecord, registerRefs, checkRecord) \
    X(N13, P1_PreplotLine_ArcSegmentRecord, PxEntityRecord, registerRefs, checkRecord) \
    X(N14, P1_PreplotLine_SpiralSegmentRecord, PxEntityRecord, registerRefs, checkRecord) \
    X(N15, P1_PreplotLine_additionaldatafields_onlyrecorddefinition, PxEntityRecord, registerRefs, none) \
    X(N16, P1_Receiver_streamermountedpreplotline_pointpositionrecorddefinition, PxEntityRecord, registerRefs, none) \
    /* Positions and relations */ \
    X(P1, P1_PositionRecord, PxEntityRecord, registerRefs, none) \
    X(R1, P1_ReceiverPositionRecord, PxEntityRecord, registerRefs, none) \
    X(S1, P1_FiredEnergySourcePositionRecord, PxEntityRecord, registerRefs, none) \
    X(X10, P1_ReceiverRelationRecord, PxEntityRecord, registerRefs, checkRecord) \
    X(X11, P1_SourceRelationRecord, PxEntityRecord, registerRefs, checkRecord)

// Registration and record check are independent columns. H2032, H2100, H2110, H2111 and H2112 have
// a check but register nothing, so H2032 yields checkRecord_H2032 and no registerRefs_H2032. Code
// that walks the table must not take a check as a sign that a registration function exists. A word
// changed here also changes which function must be defined, since the declaration follows the
// word.
#define MARVOLEN_PX_P2_HEADER_RECORDS(X) \
    /* Comment and acquisition lines */ \
    X(C2, P2_P2SpecificHeaderComment, PxEntityRecord, none, none) \
    X(H2000, P2_AcquisitionLinePrefix, PxEntityRecord, none, none) \
    X(H2001, P2_AcquisitionLineDetails, PxEntityRecord, registerRefs, none) \
    /* Preplot definitions and preplot lines */ \
    X(H2010, P2_PreplotRecordTypeDefinition, PxEntityRecord, registerRefs, checkRecord) \
    X(H2011, P2_PreplotRecordTypeAttributes, PxEntityRecord, registerRefs, none) \
    X(H2012, P2_PreplotAdditionalDataFieldsDefinition, PxEntityRecord, registerRefs, none) \
    X(H2020, P2_PreplotLineDetails, PxEntityRecord, registerRefs, none) \
    X(H2021, P2_PreplotLine_SinglePositionRecord, PxEntityRecord, registerRefs, checkRecord) \
    X(H2022, P2_PreplotLine_LineSegmentRecord, PxEntityRecord, registerRefs, checkRecord) \
    X(H2023, P2_PreplotLine_ArcSegmentRecord, PxEntityRecord, registerRefs, checkRecord) \
    X(H2024, P2_PreplotLine_SpiralSegmentRecord, PxEntityRecord, registerRefs, checkRecord) \
    X(H2026, P2_Receiver_StreamermountedPreplotLine_PointPositionRecord, PxEntityRecord, registerRefs, checkRecord) \
    /* Magnetic variation, speed of sound and tidal corrections */ \
    X(H2030, P2_MagneticVariationDescription, PxEntityRecord, none, none) \
    X(H2031, P2_MagneticVariationGeneralInformation, PxEntityRecord, registerRefs, none) \
    X(H2032, P2_MagneticVariationData, PxEntityRecord, none, checkRecord) \
    X(H2040, P2_ObservedSpeedofSoundDefinitions, PxEntityRecord, registerRefs, checkRecord) \
    X(H2041, P2_ObservedSpeedofSoundProfile, PxEntityRecord, registerRefs, none) \
    X(H2050, P2_TidalCorrectionPortDefinition, PxEntityRecord, registerRefs, checkRecord) \
    X(H2051, P2_TidalCorrectionHarmonicData, PxEntityRecord, registerRefs, none) \
    X(H2052, P2_TidalCorrectionCorrectionData, PxEntityRecord, registerRefs, none) \
    /* Vessel, steering and event definitions */ \
    X(H2100, P2_VesselReferencePointDefinition, PxEntityRecord, none, checkRecord) \
    X(H2110, P2_SteeredPointDefinition, PxEntityRecord, none, checkRecord) \
    X(H2111, P2_PivotPointDefinition, PxEntityRecord, none, checkRecord) \
    X(H2112, P2_ShotReferencePointDefinition, PxEntityRecord, none, checkRecord) \
    X(H2113, P2_StreamerSteeringDefinition, PxEntityRecord, registerRefs, checkRecord) \
    X(H2114, P2_SourceArraySteeringDefinition, PxEntityRecord, registerRefs, none) \
    X(H2115, P2_USBLSystemDefinition, PxEntityRecord, registerRefs, none) \
    X(H2120, P2_VesselTimeSystemDefinition, PxEntityRecord, registerRefs, checkRecord) \
    X(H2130, P2_DefinitionofGeneralEventData, PxEntityRecord, registerRefs, none) \
    /* Streamers and sources */ \
    X(H2200, P2_StreamerComponentTypeDefinitions, PxEntityRecord, registerRefs, none) \
    X(H2201, P2_ReceiverRecordTypeDefinition, PxEntityRecord, registerRefs, none) \
    X(H2210, P2_StreamerLayoutDefinition, PxEntityRecord, registerRefs, checkRecord) \
    X(H2220, P2_SeismicReceiverGroupDefinitions, PxEntityRecord, registerRefs, checkRecord) \
    X(H2300, P2_GunArrayDefinition, PxEntityRecord, registerRefs, checkRecord) \
    X(H2310, P2_IndividualGunDefinition, PxEntityRecord, registerRefs, checkRecord) \
    /* Positioning systems, nodes and observations */ \
    X(H2500, P2_ObservationTypeDefinition, PxEntityRecord, registerRefs, none) \
    X(H2510, P2_PositioningSystemDefinition, PxEntityRecord, registerRefs, none) \
    X(H2520, P2_NodeDefinition_fixedlocations, PxEntityRecord, registerRefs, checkRecord) \
    X(H2530, P2_NodeDefinition_nonfixedlocations, PxEntityRecord, registerRefs, none) \
    X(H2540, P2_ObservationDefinition, PxEntityRecord, registerRefs, checkRecord) \
    X(H2541, P2_ObservationDefinitionAdditionalDefinition, PxEntityRecord, registerRefs, none) \
    X(H2542, P2_DifferentialObservationfollowuprecord, PxEntityRecord, registerRefs, none) \
    X(H2543, P2_CompositeRangefollowuprecord, PxEntityRecord, registerRefs, checkRecord) \
    X(H2544, P2_InstrumentCorrection, PxEntityRecord, registerRefs, checkRecord) \
    X(H2550, P2_PositionObservationDefinition, PxEntityRecord, registerRefs, checkRecord) \
    /* GNSS receivers and correction sources */ \
    X(H2600, P2_GNSSSystemDescription, PxEntityRecord, registerRefs, none) \
    X(H2610, P2_DefinitionofDifferentialReferenceStations, PxEntityRecord, registerRefs, checkRecord) \
    X(H2620, P2_GNSSReceiverDefinition, PxEntityRecord, registerRefs, checkRecord) \
    X(H2650, P2_GNSSReceiverRawDataRecordingDefinition, PxEntityRecord, registerRefs, none) \
    X(H2651, P2_GNSSReceiverRawDataHeader, PxEntityRecord, registerRefs, none) \
    X(H2660, P2_CorrectionSourceDefinition, PxEntityRecord, registerRefs, checkRecord) \
    X(H2661, P2_CorrectionSourceRawDataRecordingDefinition, PxEntityRecord, registerRefs, none) \
    X(H2662, P2_CorrectionSourceRawDataHeader, PxEntityRecord, registerRefs, none)

// Every row here registers and none has a record check. T2540 is the one row in all the tables
// with registerSkipped, so registerRefs_T2540 takes the record as its second argument, between the
// entities and the registries. A call written for the plain registerRefs form does not compile for
// it, and code generated from the table has to treat that word as a case of its own.
#define MARVOLEN_PX_P2_DATA_RECORDS(X) \
    X(E2100, P2_GeneralEventData, PxEntityRecord, registerRefs, none) \
    X(E2101, P2_EventAttributeData, PxEntityRecord, registerRefs, none) \
    X(T2052, P2_TidalCorrectionRealtimeCorrectionData, PxEntityRecord, registerRefs, none) \
    X(T2110, P2_AuxiliarySeismicChannelData, PxEntityRecord, registerRefs, none) \
    X(T2112, P2_SteeredStreamerReferenceUpdate, PxEntityRecord, registerRefs, none) \
    X(T2113, P2_SteeredStreamerReferenceUpdatev2, PxEntityRecord, registerRefs, none) \
    X(T2114, P2_SteeredSourceArrayReferenceUpdate, PxEntityRecord, registerRefs, none) \
    X(T2330, P2_SourceFiredEvent_SeismicRecordIdandLocalOffset, PxEntityRecord, registerRefs, none) \
    X(T2331, P2_SourceFiredEventandGunFiringData, PxEntityRecord, registerRefs, none) \
    X(T2540, P2_ObservationData, PxEntityRecord, registerSkipped, none) \
    X(T2541, P2_ObservationParametersUpdate, PxEntityRecord, registerRefs, none) \
    X(T2542, P2_OnlineObservationDefinition, PxEntityRecord, registerRefs, none) \
    X(T2550, P2_PositionData, PxEntityRecord, registerRefs, none) \
    X(T2651, P2_GNSSReceiverRawData, PxEntityRecord, registerRefs, none) \
    X(T2662, P2_CorrectionSourceRawData, PxEntityRecord, registerRefs, none)

// No row of this table has a record check, and the first three also register nothing, so C6, H6000
// and H6010 add an entity class declaration but no function. Giving one of them a registration
// takes both the word registerRefs in its fourth column and a function of the matching name, such
// as registerRefs_H6010.
#define MARVOLEN_PX_P6_RECORDS(X) \
    X(C6, P6_P6SpecificHeaderComment, PxEntityRecord, none, none) \
    X(H6000, P6_FileContentsDescription, PxEntityRecord, none, none) \
    X(H6010, P6_FileProcessingDetails, PxEntityRecord, none, none) \
    X(H6020, P6_FileContentsAttribute, PxEntityRecord, registerRefs, none) \
    X(H6100, P6_BinNodePositionRecordTypeDefinitions, PxEntityRecord, registerRefs, none) \
    X(H6200, P6_M6SurveyPerimeterDefinition, PxEntityRecord, registerRefs, none) \
    X(H6300, P6_BinGridAttributes, PxEntityRecord, registerRefs, none) \
    X(B6, P6_BinNodePositionRecord, PxEntityRecord, registerRefs, none) \
    X(M6, P6_SurveyPerimeterPositions, PxEntityRecord, registerRefs, none)

// X is handed on by name only. A function-like macro name without parentheses is not expanded, so
// it reaches each partial table intact and meets its five arguments in the rows. A new partial
// table must be added here, or its rows get neither classes nor functions. The parts hold 52, 33,
// 53, 15 and 9 rows, 162 in all; with HC144 that makes the 163 record kinds, so take a kind from
// Px11RecordKind and not from a row's position.
#define MARVOLEN_PX_RECORDS(X)            \
    MARVOLEN_PX_COMMON_HEADER_RECORDS(X) \
    MARVOLEN_PX_P1_RECORDS(X)            \
    MARVOLEN_PX_P2_HEADER_RECORDS(X)     \
    MARVOLEN_PX_P2_DATA_RECORDS(X)       \
    MARVOLEN_PX_P6_RECORDS(X)

namespace Domain {

// A forward declaration is enough because the record appears here only as a const reference in the
// registerSkipped form. A source file that asks the record anything needs its full definition.
class PxRecord;
// The first of the two registries. It is passed by non-const reference because an operation may
// add to it, and since the operations return void, a caller learns of a finding only through the
// messages left in a registry.
class PxRecordsRefData;
// The second registry, which comes last in every operation's parameter list. The two are unrelated
// types as far as this header shows, so swapping them in a call is a compile error and not a
// silent mix-up.
class PxRecordsVariantData;

namespace Px11 {
// Declared by hand because no table row names it. It has to stand inside Px11, since the function
// declared for HC144 below spells its entity type as Px11::HC_GeodeticDatumDetails.
class HC_GeodeticDatumDetails;
// All five parameters are needed although only Entity is used, because each row passes five
// arguments. The semicolon belongs to the macro, as the rows follow one another with no separator.
// The HC110 row becomes "class HC_UnitsofMeasureDefinition;".
#define PX_DECLARE_ENTITY(record, Entity, Base, registration, check) class Entity;
// Repeating a class declaration is legal, so this header can be included before or after the full
// entity definitions. Those definitions must be in Domain::Px11 too; a class of the same name in
// another namespace would be a different type and would not match the spans below.
MARVOLEN_PX_RECORDS(PX_DECLARE_ENTITY)
#undef PX_DECLARE_ENTITY
}  // namespace Px11

// HC110 gives registerRefs_HC110 over a span of Px11::HC_UnitsofMeasureDefinition. The span is a
// view that owns nothing: the entities must stay alive and in place during the call, and changes
// made through it reach the caller's own objects. A span may be empty, so a definition should not
// assume a first entity.
#define PX_DECLARE_registerRefs(record, Entity) \
    void registerRefs_##record(std::span<Px11::Entity>, PxRecordsRefData&, PxRecordsVariantData&);
// The parameters are those of the plain registration, so only the name tells the two operations
// apart. The lower-case ending of these macro names is deliberate spelling: it must match the
// table word letter for letter, because the name is built from that word.
#define PX_DECLARE_checkRecord(record, Entity) \
    void checkRecord_##record(std::span<Px11::Entity>, PxRecordsRefData&, PxRecordsVariantData&);
// Observation data leaves the entries the record skips untouched.
#define PX_DECLARE_registerSkipped(record, Entity) \
    void registerRefs_##record(std::span<Px11::Entity>, const PxRecord&, PxRecordsRefData&, PxRecordsVariantData&);
// Expands to nothing, and serves both the registration and the check column. It must exist all the
// same: without it, the pasted name PX_DECLARE_none and its arguments would remain in the code as
// text that does not compile.
#define PX_DECLARE_none(record, Entity)
// Pasting forms a macro name, which is then expanded in turn. For H1220 this gives
// PX_DECLARE_registerRefs and PX_DECLARE_checkRecord, hence two functions; for T2540,
// PX_DECLARE_registerSkipped and PX_DECLARE_none, hence one; for HC100, none. A new word in either
// column needs its own PX_DECLARE_ macro, defined before the table is expanded below and undefined
// afterwards, and a misspelt word fails to compile.
#define PX_DECLARE_OPERATIONS(record, Entity, Base, registration, check) \
    PX_DECLARE_##registration(record, Entity) PX_DECLARE_##check(record, Entity)
// These are declarations only, so a row whose function has no definition still compiles here and
// fails at link time once something calls it. The helper macros must remain defined until after
// the HC144 line, which uses the registration macro directly and so declares a registration for
// that kind but no record check.
MARVOLEN_PX_RECORDS(PX_DECLARE_OPERATIONS)
PX_DECLARE_registerRefs(HC144, HC_GeodeticDatumDetails)
#undef PX_DECLARE_OPERATIONS
#undef PX_DECLARE_none
#undef PX_DECLARE_registerSkipped
#undef PX_DECLARE_checkRecord
#undef PX_DECLARE_registerRefs

}  // namespace Domain

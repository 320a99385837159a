/*
 * Declares a writer class for each row of one list macro, so that the set of record kinds is kept
 * in a single place. The list is expanded twice: first inside namespace Px11 to forward-declare
 * the entity classes, then in Domain to declare the writers that refer to them, so the order of
 * the two expansions matters. Each writer takes its entity by reference in the constructor and
 * gives the line from write for a revision code. The two helper macros are undefined after use,
 * while the list macro stays defined for includers to expand with their own X.
 */
#pragma once

// The record-line writers of the 72 record kinds that the program writes,
// one class per kind named after its entity class (PxRecord_out_HC_ProjectName
// writes Px11::HC_ProjectName). Each refers to its entity, copies nothing and
// lives while one line is made; its line comes from the declarative layout of
// its kind (PxRecordWriters.cpp) over the record schema.

#include "px/header/PxRecord_out.h"

// The writers as X(kind, entity class, list operation name without "write"),
// in record-kind order. Kinds 1 and 2 (the file identification records)
// have no list operation of their own.
#define MARVOLEN_PX11_WRITERS(X) \
    X(1, HC_FileIdentificationRecordv2, HCFileIdentificationRecordv2) \
    X(2, HC_FileIdentificationRecord, HCFileIdentificationRecord) \
    X(4, HC_Comment_general, HCCommentgeneral) \
    X(5, HC_AdditionalInformation, HCAdditionalInformation) \
    X(7, HC_ProjectName, HCProjectName) \
    X(8, HC_SurveyDescription, HCSurveyDescription) \
    X(9, HC_GeographicExtent, HCGeographicExtent) \
    X(10, HC_Client, HCClient) \
    X(11, HC_GeophysicalContractor, HCGeophysicalContractor) \
    X(12, HC_PositioningContractor, HCPositioningContractor) \
    X(13, HC_PositionProcessingContractor, HCPositionProcessingContractor) \
    X(16, HC_ReferenceSystemsSummaryInformation, HCReferenceSystemsSummaryInformation) \
    X(17, HC_UnitsofMeasureDefinition, HCUnitsofMeasureDefinition) \
    X(18, HC_ExampleUnitConversion, HCExampleUnitConversion) \
    X(19, HC_TimeReferenceSystem, HCTimeReferenceSystem) \
    X(20, HC_ExampleTimeConversions, HCExampleTimeConversions) \
    X(21, HC_CoordinateReferenceSystemImplicitIdentification, HCCoordinateReferenceSystemImplicitIdentification) \
    X(23, HC_CoordinateReferenceSystemDetails_ExplicitDefinition, HCCoordinateReferenceSystemDetailsExplicitDefinition) \
    X(24, HC_CompoundCRSHorizontalCRSIdentification, HCCompoundCRSHorizontalCRSIdentification) \
    X(25, HC_CompoundCRSVerticalCRSIdentification, HCCompoundCRSVerticalCRSIdentification) \
    X(26, HC_BaseCRSDetails, HCBaseCRSDetails) \
    X(27, HC_GeodeticDatumDetails, HCGeodeticDatumDetails) \
    X(28, HC_PrimeMeridianDetails, HCPrimeMeridianDetails) \
    X(29, HC_EllipsoidDetails, HCEllipsoidDetails) \
    X(30, HC_VerticalDatumDetails, HCVerticalDatumDetails) \
    X(31, HC_EngineeringDatumDetails, HCEngineeringDatumDetails) \
    X(32, HC_ProjectionConversionDetails, HCProjectionConversionDetails) \
    X(33, HC_ProjectionConversionMethodDetails, HCProjectionConversionMethodDetails) \
    X(34, HC_ProjectionConversionParameterDetails, HCProjectionConversionParameterDetails) \
    X(35, HC_CoordinateSystemDetails, HCCoordinateSystemDetails) \
    X(36, HC_CoordinateAxisDetails, HCCoordinateAxisDetails) \
    X(37, HC_CoordinateTransformationImplicitIdentification, HCCoordinateTransformationImplicitIdentification) \
    X(38, HC_CoordinateTransformationName, HCCoordinateTransformationName) \
    X(39, HC_CoordinateTransformationDetails, HCCoordinateTransformationDetails) \
    X(40, HC_CoordinateTransformationMethodDetails, HCCoordinateTransformationMethodDetails) \
    X(41, HC_TransformationParameterFileDetails, HCTransformationParameterFileDetails) \
    X(42, HC_TransformationParameterDetails, HCTransformationParameterDetails) \
    X(43, HC_ExamplePointConversion, HCExamplePointConversion) \
    X(45, HC_GeneralSurveyConfigurationInformation, HCGeneralSurveyConfigurationInformation) \
    X(46, HC_ProductionSystemInformation, HCProductionSystemInformation) \
    X(47, HC_ProductionSystemAttributes, HCProductionSystemAttributes) \
    X(48, HC_AuxiliaryChannelDefinition, HCAuxiliaryChannelDefinition) \
    X(49, HC_AttributeRecordTypeDefinition, HCAttributeRecordTypeDefinition) \
    X(50, HC_ReceiverTypeDefinition, HCReceiverTypeDefinition) \
    X(51, HC_ReceiverAttributes_LandandOBSseismic, HCReceiverAttributesLandandOBSseismic) \
    X(52, HC_ObjectSummaryInformation, HCObjectSummaryInformation) \
    X(53, HC_PositioningObjectAttributes, HCPositioningObjectAttributes) \
    X(55, P1_FileContentsDescription, P1FileContentsDescription) \
    X(56, P1_FileProcessingDetails, P1FileProcessingDetails) \
    X(57, P1_FileContentsAttribute, P1FileContentsAttribute) \
    X(58, P1_P1S1PositionRecordTypeDefinitions, P1P1S1PositionRecordTypeDefinitions) \
    X(59, P1_P1S1PositionRecordQualityDefinition, P1P1S1PositionRecordQualityDefinition) \
    X(60, P1_R1ReceiverRecordTypeDefinition, P1R1ReceiverRecordTypeDefinition) \
    X(61, P1_R1ReceiverRecordQualityDefinition, P1R1ReceiverRecordQualityDefinition) \
    X(62, P1_SeismicReceiverGroupDefinition, P1SeismicReceiverGroupDefinition) \
    X(63, P1_X1RelationRecordDefinition, P1X1RelationRecordDefinition) \
    X(64, P1_N1PreplotRecordTypeDefinition, P1N1PreplotRecordTypeDefinition) \
    X(65, P1_N1PreplotRecordTypeAttributes, P1N1PreplotRecordTypeAttributes) \
    X(66, P1_N1PreplotAdditionalDataFieldsDefinition, P1N1PreplotAdditionalDataFieldsDefinition) \
    X(67, P1_M1SurveyPerimeterDefinition, P1M1SurveyPerimeterDefinition) \
    X(68, P1_M1SurveyPerimeterAttributes, P1M1SurveyPerimeterAttributes) \
    X(69, P1_D1CurrentPredictionRecordDefinition, P1D1CurrentPredictionRecordDefinition) \
    X(74, P1_SurveyPerimeterPositions, P1SurveyPerimeterPositions) \
    X(75, P1_PreplotLineDetails, P1PreplotLineDetails) \
    X(76, P1_PreplotLine_SinglePositionRecord, P1PreplotLineSinglePositionRecord) \
    X(156, P6_FileContentsDescription, P6FileContentsDescription) \
    X(157, P6_FileProcessingDetails, P6FileProcessingDetails) \
    X(158, P6_FileContentsAttribute, P6FileContentsAttribute) \
    X(159, P6_BinNodePositionRecordTypeDefinitions, P6BinNodePositionRecordTypeDefinitions) \
    X(160, P6_M6SurveyPerimeterDefinition, P6M6SurveyPerimeterDefinition) \
    X(161, P6_BinGridAttributes, P6BinGridAttributes) \
    X(163, P6_SurveyPerimeterPositions, P6SurveyPerimeterPositions)

namespace Domain {

namespace Px11 {
// A forward declaration is enough here, because the writers below hold and take their entities by
// reference. Code that reads an entity's members, such as the definition of a write method, still
// needs the full class. The kind and Op parameters are there because each row passes three
// arguments; the expansion needs just Class.
#define MARVOLEN_PX11_DECLARE_ENTITY(kind, Class, Op) class Class;
// The row for kind 7 becomes "class HC_ProjectName;". This has to stand inside Px11: the writers
// name Px11::HC_ProjectName, and a declaration one level out would introduce a different class,
// Domain::HC_ProjectName. The macro supplies the semicolon after each row, so the rows have no
// separator of their own.
MARVOLEN_PX11_WRITERS(MARVOLEN_PX11_DECLARE_ENTITY)
#undef MARVOLEN_PX11_DECLARE_ENTITY
}  // namespace Px11

// The writer keeps a reference, so the entity must outlive it; a temporary passed to the
// constructor would be gone after that statement and leave entity_ dangling. The base has no
// default constructor, so each constructor definition must hand it a record kind, which is not
// part of this declaration. Keep // comments out of the body: lines ending in a backslash are
// joined before comments are removed, so one would swallow the rest of the class.
#define MARVOLEN_PX11_DECLARE_WRITER(kind, Class, Op)                           \
    class PxRecord_out_##Class final : public PxRecord_out {                   \
    public:                                                                    \
        explicit PxRecord_out_##Class(const Px11::Class& entity);              \
        std::string write(std::int32_t revision) const override;              \
                                                                               \
    private:                                                                   \
        const Px11::Class& entity_;                                            \
    };
// The row for kind 7 yields PxRecord_out_HC_ProjectName, built from a Px11::HC_ProjectName. A
// class name listed twice passes the forward declarations, which may be repeated, but fails here
// as a redefinition. A kind number listed twice is not noticed by either expansion, since neither
// looks at kind, so check the numbers when adding a row.
MARVOLEN_PX11_WRITERS(MARVOLEN_PX11_DECLARE_WRITER)
#undef MARVOLEN_PX11_DECLARE_WRITER

}  // namespace Domain

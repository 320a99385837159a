#include "project/ProjectChange.h"

#include <gtest/gtest.h>

#include <vector>

using App::ProjectChange;
using App::ProjectSection;

TEST(ProjectChangeTest, SectionsComeOutInSectionOrderAndRecordsInAddingOrder)
{
    ProjectChange change;
    change.addChange(ProjectSection::Vessel, "dflt num sources", "2", "3");
    change.addChange(ProjectSection::BinningGrid, "I0", "0", "1");
    change.addChange(ProjectSection::Vessel, "streamer sep", "100", "75");
    change.addChange(ProjectSection::Vessel, "streamer sep", "75", "50");  // not merged

    std::vector<ProjectSection> order;
    for (const auto& [section, sectionChange] : change) {
        order.push_back(section);
        EXPECT_EQ(sectionChange.section, section);
    }
    EXPECT_EQ(order, (std::vector{ProjectSection::BinningGrid, ProjectSection::Vessel}));

    const auto& vessel = change.at(ProjectSection::Vessel).changes;
    ASSERT_EQ(vessel.size(), 3u);
    EXPECT_EQ(vessel[0].parm_name, "dflt num sources");
    EXPECT_EQ(vessel[1].old_val, "100");
    EXPECT_EQ(vessel[2].old_val, "75");
    EXPECT_EQ(vessel[2].new_val, "50");
    EXPECT_EQ(App::countParmChanges(change), 4);
}

TEST(ProjectChangeTest, RecordsCarryNoSectionVersionUserOrTimeUntilStored)
{
    ProjectChange change;
    change.addChange(ProjectSection::Map, "paper_size", "A0", "A3");
    const App::ProjectParmChange& record = change.at(ProjectSection::Map).changes.front();
    EXPECT_EQ(record.project_section, ProjectSection::General);
    EXPECT_EQ(record.version, 0);
    EXPECT_TRUE(record.username.empty());
    EXPECT_EQ(record.dt, 0.0);
    EXPECT_EQ(change.count(ProjectSection::General), 0u);
}

TEST(ProjectChangeTest, CountsOverAllSectionsAndCopiesAreDeep)
{
    ProjectChange change;
    EXPECT_EQ(App::countParmChanges(change), 0);
    for (int i = 0; i < 3; ++i)
        change.addChange(ProjectSection::Output, "k" + std::to_string(i), "False", "True");
    change.addChange(ProjectSection::General, "multiuser", "False", "True");
    change.addChange(ProjectSection::General, "final version", "1", "2");
    EXPECT_EQ(App::countParmChanges(change), 5);

    ProjectChange copy = change;
    copy.addChange(ProjectSection::Output, "k3", "a", "b");
    copy.at(ProjectSection::General).changes.front().new_val = "changed";
    EXPECT_EQ(App::countParmChanges(change), 5);
    EXPECT_EQ(change.at(ProjectSection::General).changes.front().new_val, "True");
}

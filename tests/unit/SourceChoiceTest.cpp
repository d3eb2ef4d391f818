#include "platform/linux/SourceChoice.h"

#include <gtest/gtest.h>

namespace {

using platform::ChooseSource;
using platform::ServerSources;
using platform::SourceEntry;

const std::vector<SourceEntry> sources = {{"mic", "Microphone"},
                                          {"speakers.monitor", "Monitor of Speakers"},
                                          {"headphones.monitor", "Monitor of Headphones"}};

struct ChoiceCase {
    const char* what;
    std::string chosen;
    std::string defaultSinkMonitor;
    std::string defaultSource;
    const char* recorded; // null: nothing
};

class SourceChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(SourceChoiceTest, PicksByTheRule)
{
    const ChoiceCase& c = GetParam();
    ServerSources server{sources, c.defaultSinkMonitor, c.defaultSource};
    const SourceEntry* source = ChooseSource(c.chosen, server);
    if (!c.recorded)
        EXPECT_EQ(source, nullptr) << c.what;
    else
        EXPECT_EQ(source ? source->name : "(none)", c.recorded) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SourceChoiceTest,
    ::testing::Values(
        ChoiceCase{"nothing chosen: what plays", "", "speakers.monitor", "mic", "speakers.monitor"},
        ChoiceCase{"the default sink moved", "", "headphones.monitor", "mic", "headphones.monitor"},
        ChoiceCase{"a choice beats the default sink", "mic", "speakers.monitor", "mic", "mic"},
        ChoiceCase{"a chosen monitor stays", "headphones.monitor", "speakers.monitor", "mic", "headphones.monitor"},
        ChoiceCase{"a chosen source that is gone", "usb-headset", "speakers.monitor", "mic", "speakers.monitor"},
        ChoiceCase{"no sinks: the default source", "", "", "mic", "mic"},
        ChoiceCase{"a default sink whose monitor is not listed", "", "gone.monitor", "mic", "mic"},
        ChoiceCase{"nothing at all", "", "", "", nullptr},
        ChoiceCase{"defaults that name nothing listed", "usb-headset", "gone.monitor", "gone", nullptr}));

TEST(SourceChoice, EmptyServerHasNothingToRecord)
{
    EXPECT_EQ(ChooseSource("", ServerSources{}), nullptr);
    EXPECT_EQ(ChooseSource("mic", ServerSources{{}, "mic", "mic"}), nullptr);
}

} // namespace

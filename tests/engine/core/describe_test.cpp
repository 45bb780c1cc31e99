/*
 * Checks that the macro writes each member it is given as JSON under its own name, less a trailing
 * underscore: waiting_ becomes waiting, while x stays x.
 */
#include "engine/core/describe.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Described {
    int roundsToPlay = 3;
    std::vector<int> kidList{1, 2};
    bool waiting_ = true;
    int x = 7;

    void Describe(nlohmann::json& fields) const {
        PLAYMAP_DESCRIBE_MEMBERS(fields, roundsToPlay, kidList, waiting_, x);
    }
};

TEST(Describe, MembersAreWrittenUnderTheirNamesWithoutThePrivateUnderscore) {
    nlohmann::json fields;
    Described{}.Describe(fields);
    EXPECT_EQ(fields, nlohmann::json::parse(R"({"roundsToPlay":3,"kidList":[1,2],"waiting":true,"x":7})"));
}

}  // namespace

#pragma once

#include <gtest/gtest.h>

#include <string>

// Names each case of a table-driven test after the "name" field of its parameter.
struct CaseName
{
    template <typename Case>
    std::string operator() (const ::testing::TestParamInfo<Case>& testCase) const
    {
        return testCase.param.name;
    }
};

// Names the cases of a test run once per channel count: "Mono" for one channel, "Stereo" for two.
struct ChannelCountName
{
    std::string operator() (const ::testing::TestParamInfo<int>& testCase) const
    {
        return testCase.param == 1 ? "Mono" : "Stereo";
    }
};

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

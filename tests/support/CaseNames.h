#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace testsupport {

// A test-name form of a text: its words joined in CamelCase, everything but
// ASCII letters and digits dropped ("wraps at the word" and "wraps_at_the_word"
// both give "WrapsAtTheWord"), "Empty" for a text without any.
std::string CaseName(std::string_view text);

// The name generator of a parametrized suite whose cases carry a `name` field:
//   INSTANTIATE_TEST_SUITE_P(Cases, WrapTest, ::testing::Values(...), testsupport::NameField{});
// gives Cases/WrapTest.Wraps/WrapsAtTheWord instead of Cases/WrapTest.Wraps/3,
// and the same list in every build.
struct NameField {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return CaseName(info.param.name);
    }
};

// The same from what the case's PrintTo (or operator<<) writes.
struct PrintedName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return CaseName(::testing::PrintToString(info.param));
    }
};

}  // namespace testsupport

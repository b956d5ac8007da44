/*
 * Checks that leadingNumber gives the same value from a single-byte text and from the same bytes
 * widened to a QString, over one table of inputs.
 */
#include "data/field_record.h"

#include <gtest/gtest.h>

namespace velmora::data {
namespace {

struct NumberCase {
    const char* text; // single-byte text
    long long value;
};

class LeadingNumber : public ::testing::TestWithParam<NumberCase> {};

// The single-byte form reads what the text form reads from the same text.
TEST_P(LeadingNumber, BothFormsReadTheSameNumber) {
    const std::string_view bytes = GetParam().text;
    EXPECT_EQ(leadingNumber(bytes), GetParam().value);
    EXPECT_EQ(leadingNumber(QString::fromLatin1(bytes.data(), qsizetype(bytes.size()))),
              GetParam().value);
}

// The cases pin the rules: leading blanks and one sign are taken, but a tab, or a blank after the
// sign, gives 0. Reading stops at the first non-digit, and a high byte before the digit gives 0. A
// 21-digit text keeps only its first 18 digits.
INSTANTIATE_TEST_SUITE_P(
    Texts, LeadingNumber,
    ::testing::Values(NumberCase{"7", 7}, NumberCase{"  42abc", 42}, NumberCase{"-3", -3},
                      NumberCase{"+5 ", 5}, NumberCase{"", 0}, NumberCase{"   ", 0},
                      NumberCase{"x9", 0}, NumberCase{"- 4", 0}, NumberCase{"\t8", 0},
                      NumberCase{"\xb2" "5", 0}, NumberCase{"12\xbd", 12},
                      NumberCase{"123456789012345678901", 123456789012345678LL}));

} // namespace
} // namespace velmora::data

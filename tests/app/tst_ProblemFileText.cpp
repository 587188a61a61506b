// Every fault the problem reader can report has its Chinese wording in the
// desktop program, with its numbers, and none is left in English.
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "app/ProblemFileText.h"

namespace {

using vadro::ProblemFault;

TEST(ProblemFileText, EveryFaultIsWordedInChineseWithItsNumbers)
{
    const QRegularExpression english(QStringLiteral("\\b(expected|found|line|more|than|outside|not|no|and)\\b"));
    for (int id = int(ProblemFault::None) + 1; id <= int(ProblemFault::StretchCoefficientCount); ++id) {
        vadro::ProblemFileError error;
        error.line = 7;
        error.fault = ProblemFault(id);
        error.args = {"41", "42", "43"};
        const QString text = ChineseProblemError(error);
        SCOPED_TRACE(id);
        EXPECT_TRUE(text.startsWith(QStringLiteral("第7行: "))) << text.toStdString();
        EXPECT_GT(text.size(), QStringLiteral("第7行: ").size() + 2) << text.toStdString();
        EXPECT_FALSE(english.match(text).hasMatch()) << text.toStdString();
        // The reader's own English for the same fault names the same numbers.
        const std::string words = vadro::EnglishProblemMessage(error.fault, error.args);
        for (const char* number : {"41", "42", "43"})
            EXPECT_EQ(text.contains(QLatin1String(number)), words.find(number) != std::string::npos)
                << number << ": " << text.toStdString() << " / " << words;
    }
}

// Fewer than asked for is "却只有", as many or more "却有".
TEST(ProblemFileText, CountsSayWhetherTooFewOrTooMany)
{
    vadro::ProblemFileError error;
    error.line = 3;
    error.fault = ProblemFault::BAndDCount;
    error.args = {"1"};
    EXPECT_EQ(ChineseProblemError(error), QStringLiteral("第3行: 关系之后应有B和D, 却只有1个数"));
    error.args = {"3"};
    EXPECT_EQ(ChineseProblemError(error), QStringLiteral("第3行: 关系之后应有B和D, 却有3个数"));
    error.line = 0;
    error.fault = ProblemFault::NoProblem;
    error.args = {};
    EXPECT_EQ(ChineseProblemError(error), QStringLiteral("文件中没有问题"));
}

} // namespace

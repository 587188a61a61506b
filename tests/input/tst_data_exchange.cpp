// The data exchange of dialog 130: reading and showing numbers in the C
// conventions, the validation ranges and prompts, where the exchange stops,
// and how OK, Enter and Escape end the dialog.
#include "tst_dialog_fixture.h"

#include "platform/DataExchangeText.h"

#include <clocale>
#include <limits>

using namespace vadro::platform;

namespace vadro::tests {
namespace {

// ------------------------------------------------------------ reading numbers

struct DoubleTextCase {
    // A value of nullopt means the text is refused, which is distinct from a text that reads as 0.
    const char* text;
    std::optional<double> value;
};

// Tabs are written as \t so that blanks around a number can be seen in the test output.
void PrintTo(const DoubleTextCase& c, std::ostream* out)
{
    *out << '"' << QString::fromUtf8(c.text).replace('\t', "\\t").toStdString() << '"';
}

class DoubleTextTest : public ::testing::TestWithParam<DoubleTextCase> {};

TEST_P(DoubleTextTest, ReadsFiniteNumbersOnly)
{
    EXPECT_EQ(parseDoubleText(QString::fromUtf8(GetParam().text)), GetParam().value);
}

// The whole text has to be a number, apart from blanks around it, so "1 2" and "1e" fail. The two
// ends of the range differ: "1e-400" is too small for a double and reads as 0, while "1e400" is
// too large and is refused. Names such as "nan" and hexadecimal are refused too.
INSTANTIATE_TEST_SUITE_P(
    Texts, DoubleTextTest,
    ::testing::Values(DoubleTextCase{"1.5", 1.5}, DoubleTextCase{" -2 ", -2.0},
                      DoubleTextCase{"\t+.5", 0.5}, DoubleTextCase{"1e12", 1e12},
                      DoubleTextCase{"5.", 5.0}, DoubleTextCase{"1e-400", 0.0},
                      DoubleTextCase{"", std::nullopt}, DoubleTextCase{"  ", std::nullopt},
                      DoubleTextCase{"1,5", std::nullopt}, DoubleTextCase{"1e", std::nullopt},
                      DoubleTextCase{"abc", std::nullopt}, DoubleTextCase{"nan", std::nullopt},
                      DoubleTextCase{"-inf", std::nullopt}, DoubleTextCase{"infinity", std::nullopt},
                      DoubleTextCase{"1e400", std::nullopt}, DoubleTextCase{"0x10", std::nullopt},
                      DoubleTextCase{"+-1", std::nullopt}, DoubleTextCase{"1 2", std::nullopt}));

struct IntTextCase {
    const char* text;
    std::optional<int> value;
};

void PrintTo(const IntTextCase& c, std::ostream* out)
{
    *out << '"' << c.text << '"';
}

class IntTextTest : public ::testing::TestWithParam<IntTextCase> {};

TEST_P(IntTextTest, ReadsWholeIntegers)
{
    EXPECT_EQ(parseIntText(QString::fromUtf8(GetParam().text)), GetParam().value);
}

// An integer too large for int is not refused but becomes the nearest limit of int. In the dialog
// it therefore fails the range check and gets the range prompt, not the one for text that is no
// integer.
INSTANTIATE_TEST_SUITE_P(
    Texts, IntTextTest,
    ::testing::Values(IntTextCase{"3", 3}, IntTextCase{" 30 ", 30}, IntTextCase{"+4", 4},
                      IntTextCase{"-1", -1}, IntTextCase{"", std::nullopt},
                      IntTextCase{"2.5", std::nullopt}, IntTextCase{"1e1", std::nullopt},
                      IntTextCase{"x", std::nullopt}, IntTextCase{"-", std::nullopt},
                      IntTextCase{"99999999999", std::numeric_limits<int>::max()},
                      IntTextCase{" -99999999999", std::numeric_limits<int>::min()}));

// The form is that of printf's "%.15g": the exponent appears once the number needs more than 15
// digits before the point, so 1e12 is written out and 1e15 is not. It also appears below 1e-4.
// Rounding to 15 digits turns 0.1 + 0.2 into 0.3.
TEST(NumberDisplay, FifteenSignificantDigitsInTheShorterForm)
{
    EXPECT_EQ(formatDoubleText(0.0), "0");
    EXPECT_EQ(formatDoubleText(0.1 + 0.2), "0.3");
    EXPECT_EQ(formatDoubleText(1e12), "1000000000000");
    EXPECT_EQ(formatDoubleText(1e15), "1e+15");
    EXPECT_EQ(formatDoubleText(-9999999999.0), "-9999999999");
    EXPECT_EQ(formatDoubleText(1e-5), "1e-05");
    EXPECT_EQ(formatDoubleText(123456789012345678.0), "1.23456789012346e+17");
    EXPECT_EQ(formatIntText(-30), "-30");
}

// ------------------------------------------------------------ validation in the dialog

const QString kNotInteger = QStringLiteral("请键入一个整数。");
const QString kNotNumber = QStringLiteral("请键入一个数。");

// There are two kinds of prompt: one for text that cannot be read as a number and one that names
// the permitted range. The curly quotation marks around the range prompts are part of the expected
// text.
struct RejectionCase {
    int id;
    const char* text;
    const char* prompt;
};

void PrintTo(const RejectionCase& c, std::ostream* out)
{
    *out << c.id << " \"" << c.text << '"';
}

// The dialog fixture is not itself parameterised, so the parameter is added through
// WithParamInterface.
class DialogValidationTest : public InputDialogTest,
                             public ::testing::WithParamInterface<RejectionCase> {};

TEST_P(DialogValidationTest, RejectsWithThePromptAndFocusesTheEdit)
{
    open();
    // The weight and the stretch coefficient are read in their own modes.
    if (GetParam().id == IDC_EDIT_WEIGHT)
        clickButton(IDC_RADIO_WEIGHT);
    if (GetParam().id == IDC_EDIT_OBJ_STRETCH)
        clickButton(IDC_RADIO_OBJ_STRETCH);
    edit(GetParam().id)->setText(QString::fromUtf8(GetParam().text));
    EXPECT_FALSE(dialog.UpdateData(true));
    const QStringList shown = prompts();
    // This has to stop the test, because first() on an empty list is not allowed.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first(), QString::fromUtf8(GetParam().prompt));
    EXPECT_EQ(focused(), edit(GetParam().id));
    // The whole text is selected, so the next thing typed replaces the rejected value;
    // OkIsRefusedWhileAnEditFails relies on this.
    EXPECT_EQ(edit(GetParam().id)->selectedText(), edit(GetParam().id)->text());
}

// The integer cases sit just outside their ranges or far beyond int, where "99999999999" has
// become the largest int and gets the range prompt. For doubles "1e999" counts as unreadable
// instead. The cost has no range, so its cases all give the prompt for a number.
INSTANTIATE_TEST_SUITE_P(
    Edits, DialogValidationTest,
    ::testing::Values(
        RejectionCase{IDC_EDIT_OBJECTIVES, "6", "“请填入一个在1和5之间的整数。”"},
        RejectionCase{IDC_EDIT_OBJECTIVES, "0", "“请填入一个在1和5之间的整数。”"},
        RejectionCase{IDC_EDIT_VARIABLES, "1", "“请填入一个在2和30之间的整数。”"},
        RejectionCase{IDC_EDIT_VARIABLES, "31", "“请填入一个在2和30之间的整数。”"},
        RejectionCase{IDC_EDIT_CONSTRAINTS, "31", "“请填入一个在1和30之间的整数。”"},
        RejectionCase{IDC_EDIT_CONSTRAINTS, "3.5", "请键入一个整数。"},
        RejectionCase{IDC_EDIT_OBJECTIVES, "99999999999", "“请填入一个在1和5之间的整数。”"},
        RejectionCase{IDC_EDIT_VARIABLES, "-99999999999", "“请填入一个在2和30之间的整数。”"},
        RejectionCase{IDC_EDIT_CONSTRAINTS, "99999999999", "“请填入一个在1和30之间的整数。”"},
        RejectionCase{IDC_EDIT_OBJECTIVES, "", "请键入一个整数。"},
        RejectionCase{IDC_EDIT_TECH, "1e10", "“请填入一个在-9999999999和9999999999之间的数字。”"},
        RejectionCase{IDC_EDIT_RHS, "-10000000000", "“请填入一个在-9999999999和9999999999之间的数字。”"},
        RejectionCase{IDC_EDIT_STRETCH, "abc", "请键入一个数。"},
        RejectionCase{IDC_EDIT_STRETCH, "1e10", "“请填入一个在-9999999999和9999999999之间的数字。”"},
        RejectionCase{IDC_EDIT_OBJ_STRETCH, "-1e10", "“请填入一个在-9999999999和9999999999之间的数字。”"},
        RejectionCase{IDC_EDIT_OBJ_STRETCH, "inf", "请键入一个数。"},
        RejectionCase{IDC_EDIT_WEIGHT, "1.5", "“请填入一个在0和1之间的数字。”"},
        RejectionCase{IDC_EDIT_WEIGHT, "-0.1", "“请填入一个在0和1之间的数字。”"},
        RejectionCase{IDC_EDIT_COST, "", "请键入一个数。"},
        RejectionCase{IDC_EDIT_COST, "nan", "请键入一个数。"},
        RejectionCase{IDC_EDIT_COST, "1e999", "请键入一个数。"}));

class DialogExchangeTest : public InputDialogTest {};

// Each value sits on a limit: 5 is the most objectives, 2 the fewest variables, -9999999999 the
// lowest technical value and 1 the highest weight. The cost of 1e12 would be refused in the edits
// that have a range.
TEST_F(DialogExchangeTest, BoundsAreInclusiveAndTheCostHasNone)
{
    open();
    edit(IDC_EDIT_COST)->setText("1e12");
    edit(IDC_EDIT_OBJECTIVES)->setText("5");
    edit(IDC_EDIT_VARIABLES)->setText("2");
    edit(IDC_EDIT_TECH)->setText("-9999999999");
    edit(IDC_EDIT_WEIGHT)->setText("1");
    dialog.m_nMode = 1; // the weight is read in its mode only
    EXPECT_TRUE(dialog.UpdateData(true));
    EXPECT_TRUE(prompts().isEmpty());
    EXPECT_EQ(dialog.m_dCost, 1e12);
    EXPECT_EQ(dialog.m_nObjectives, 5);
    EXPECT_EQ(dialog.m_dTech, -9999999999.0);
    EXPECT_EQ(dialog.m_dWeight, 1.0);
}

// The edits are read in a fixed order and each is stored as it is read, so a refused exchange
// leaves the members partly updated. Cost, objectives and variables are new here, while the
// constraints keep the 3 they had.
TEST_F(DialogExchangeTest, StopsAtTheFirstRejectedEdit)
{
    open();
    edit(IDC_EDIT_COST)->setText("1.25");
    edit(IDC_EDIT_OBJECTIVES)->setText("4");
    edit(IDC_EDIT_VARIABLES)->setText("7");
    edit(IDC_EDIT_CONSTRAINTS)->setText("x");
    edit(IDC_EDIT_TECH)->setText("9");
    edit(IDC_EDIT_WEIGHT)->setText("2"); // out of range too, but never reached
    EXPECT_FALSE(dialog.UpdateData(true));
    EXPECT_EQ(prompts(), QStringList{kNotInteger});
    EXPECT_EQ(dialog.m_dCost, 1.25);    // before the rejected edit: read
    EXPECT_EQ(dialog.m_nObjectives, 4);
    EXPECT_EQ(dialog.m_nVariables, 7);
    EXPECT_EQ(dialog.m_nConstraints, 3); // the rejected edit and after: unchanged
    EXPECT_EQ(dialog.m_dTech, 0.0);
    EXPECT_EQ(dialog.m_dWeight, 0.0);
    EXPECT_EQ(focused(), edit(IDC_EDIT_CONSTRAINTS));
}

// The exchange reads the stretch value, then the objective stretch
// coefficient or the weight, each in its own mode only, stopping at the
// first out of range.
TEST_F(DialogExchangeTest, LastEditsAreCheckedInTheirOrderAndModeValuesInTheirMode)
{
    open();
    // Mode 2 reads the objective stretch coefficient and mode 1 the weight. The edit of the other
    // mode holds text that would be refused if it were read.
    const struct {
        int mode, modeEdit, otherEdit;
    } modes[] = {{2, IDC_EDIT_OBJ_STRETCH, IDC_EDIT_WEIGHT}, {1, IDC_EDIT_WEIGHT, IDC_EDIT_OBJ_STRETCH}};
    for (const auto& m : modes) {
        clickButton(m.mode == 1 ? IDC_RADIO_WEIGHT : IDC_RADIO_OBJ_STRETCH);
        edit(IDC_EDIT_STRETCH)->setText("2e10");
        edit(m.modeEdit)->setText("-2e10");
        edit(m.otherEdit)->setText("abc"); // never read
        // The first pass fails on the stretch value and corrects it, and the second then fails on
        // the edit of the mode. Each pass expects a single prompt, so prompts() must give only
        // those shown since it was last called.
        for (int id : {IDC_EDIT_STRETCH, m.modeEdit}) {
            EXPECT_FALSE(dialog.UpdateData(true));
            EXPECT_EQ(prompts().size(), 1);
            EXPECT_EQ(focused(), edit(id));
            edit(id)->setText("0.5");
        }
        EXPECT_TRUE(dialog.UpdateData(true));
        EXPECT_TRUE(prompts().isEmpty());
    }
    // The objective stretch coefficient comes from the first round and the weight from the second.
    // "abc" stood in the coefficient's edit during the second round and did not disturb the stored
    // 0.5.
    EXPECT_EQ(dialog.m_dStretch, 0.5);
    EXPECT_EQ(dialog.m_dObjStretch, 0.5);
    EXPECT_EQ(dialog.m_dWeight, 0.5);
}

// The number is stored before its range is checked, so m_dRhs holds 2e10 although UpdateData
// returned false. Callers cannot take the members as valid after a failure. Text that is no number
// leaves its member as it was.
TEST_F(DialogExchangeTest, AnOutOfRangeNumberIsStoredAllTheSame)
{
    open();
    edit(IDC_EDIT_RHS)->setText("2e10");
    edit(IDC_EDIT_STRETCH)->setText("3");
    EXPECT_FALSE(dialog.UpdateData(true));
    EXPECT_EQ(dialog.m_dRhs, 2e10);
    EXPECT_EQ(dialog.m_dStretch, 0.0);
}

TEST_F(DialogExchangeTest, NumbersFollowTheCConventionsUnderAnyLocale)
{
    // The name is copied into a string because a later setlocale call may overwrite the buffer it
    // points to.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    // German writes a decimal comma, so "1,5" would be accepted and 1234.5 shown differently if
    // the exchange followed either the C or the Qt locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    open();
    edit(IDC_EDIT_COST)->setText("2.5");
    edit(IDC_EDIT_TECH)->setText("1,5");
    EXPECT_FALSE(dialog.UpdateData(true));
    EXPECT_EQ(dialog.m_dCost, 2.5);
    EXPECT_EQ(prompts(), QStringList{kNotNumber});
    dialog.m_dRhs = 1234.5;
    dialog.m_dTech = -0.25;
    dialog.UpdateData(false);
    EXPECT_EQ(edit(IDC_EDIT_RHS)->text(), "1234.5");
    EXPECT_EQ(edit(IDC_EDIT_TECH)->text(), "-0.25");
    // Both locales belong to the whole process, so they are set back for the tests that run after
    // this one.
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_ALL, previous.c_str());
}

// ------------------------------------------------------------ ending the dialog

class DialogEndingTest : public InputDialogTest {
protected:
    // DoModal returns only when the dialog has ended, so the steps are handed over as a driver
    // that acts on the dialog while it is open. They have to end it themselves, and the result is
    // the code it ended with.
    int runModal(const std::function<void(CDlgMatrixInput&)>& steps)
    {
        // The driver refers to steps by reference, so it must not be run once this call has
        // returned. The assertion inside leaves only the lambda, not the test.
        CDialog::setModalDriverForTests([&](CDialog& d) {
            ASSERT_TRUE(drive::waitForWindowActive(d.window()));
            steps(static_cast<CDlgMatrixInput&>(d));
        });
        const int result = dialog.DoModal();
        vadro::testing::CancelEveryModalDialog();
        return result;
    }
};

TEST_F(DialogEndingTest, OkIsRefusedWhileAnEditFails)
{
    // Starts at -1 so that a run in which the steps never happened is told apart from a dialog
    // that closed too early.
    int stillOpen = -1;
    const int result = runModal([&](CDlgMatrixInput& dlg) {
        drive::click(dlg.GetDlgItem(IDC_EDIT_STRETCH));
        typeHere("1e10");
        drive::key(dlg.window(), Qt::Key_Return); // Enter presses 计算
        stillOpen = dlg.window()->isVisible();
        EXPECT_EQ(focused(), dlg.GetDlgItem(IDC_EDIT_STRETCH));
        // No click is needed: the refusal left the focus in this edit with its text selected, so
        // "2" replaces "1e10".
        typeHere("2");
        drive::key(dlg.window(), Qt::Key_Return);
    });
    EXPECT_EQ(stillOpen, 1);
    EXPECT_EQ(prompts(), QStringList{QStringLiteral("“请填入一个在-9999999999和9999999999之间的数字。”")});
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.m_matD(0, 0), 2.0);
}

// The focus never leaves the cost edit, so ending the dialog must itself carry the typed value
// into the matrix. Key_Enter is the keypad key, while the test above uses Key_Return.
TEST_F(DialogEndingTest, EnterStoresTheValueBeingTyped)
{
    const int result = runModal([&](CDlgMatrixInput& dlg) {
        drive::click(dlg.GetDlgItem(IDC_EDIT_COST));
        typeHere("4.5");
        drive::key(dlg.window(), Qt::Key_Enter);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.m_matC(0, 0), 4.5);
    EXPECT_TRUE(prompts().isEmpty());
}

// Here the click on OK moves the focus out of the edit before the dialog ends, and the value has
// to arrive in the matrix along this path too.
TEST_F(DialogEndingTest, ClickingOkStoresTheValueOfTheEditItLeaves)
{
    const int result = runModal([&](CDlgMatrixInput& dlg) {
        drive::click(dlg.GetDlgItem(IDC_EDIT_TECH));
        typeHere("-3");
        drive::click(dlg.GetDlgItem(1));
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.m_matA(0, 0), -3.0);
}

// Both "abc" and a weight of 7 would bring up a prompt if they were read, so the empty list of
// prompts shows that no exchange took place.
TEST_F(DialogEndingTest, EscapeAndCancelCloseWithoutAnyExchange)
{
    for (bool escape : {true, false}) {
        // The same dialog object is run twice, so the flag is cleared before each round.
        dialog.m_bHasData = 0;
        const int result = runModal([&](CDlgMatrixInput& dlg) {
            drive::click(dlg.GetDlgItem(IDC_EDIT_COST));
            typeHere("abc");
            edit(IDC_EDIT_WEIGHT)->setText("7"); // out of range, never read
            if (escape)
                drive::key(dlg.window(), Qt::Key_Escape);
            else
                dlg.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_TRUE(prompts().isEmpty());
        EXPECT_EQ(dialog.m_dCost, 0.0);
        EXPECT_EQ(dialog.m_dWeight, 0.0);
    }
}

// The 8 is stored when the edit loses the focus, before the cancel itself is handled. Cancelling
// therefore has to undo a change already made, and the matrix is back at 0.
TEST_F(DialogEndingTest, CancelGivesBackWhatTheHandlersStored)
{
    const int result = runModal([&](CDlgMatrixInput& dlg) {
        drive::click(dlg.GetDlgItem(IDC_EDIT_RHS));
        typeHere("8");
        drive::click(dlg.GetDlgItem(2)); // the click takes the focus first
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(dialog.m_matB(0, 0), 0.0);
}

} // namespace
} // namespace vadro::tests

// The entry workflow of dialog 130: choosing elements, storing values when
// their edit loses the focus, counts, sense and relation, and the modes.
#include "tst_dialog_fixture.h"

#include "solver/Alert.h"

#include <QRadioButton>

#include <functional>
#include <string>
#include <vector>

namespace vadro::tests {
namespace {

using vadro::AlertHandler;
using vadro::SetAlertHandler;

// Works the open dialog as a user would, clicking lists, typing into edits and moving the focus,
// and then reads back the matrices, list lines, labels and prompts. The fixture opens the dialog
// before the test body, so values planted directly in a matrix reach the screen only when
// something reloads an edit or rebuilds a summary. Choosing a list entry loads an element into its
// edit, and leaving the edit stores the text and refreshes the summary lines. KeptValueTest builds
// on the same fixture with a table whose functions prepare and check the dialog. Since prompts()
// hands over the pending prompts and empties them, each call covers what happened since the one
// before.
class DialogEntryTest : public InputDialogTest {
protected:
    // The base class is set up before the dialog opens. A test that has to plant values before
    // opening needs another fixture, as the dialog is already on screen when its body starts.
    void SetUp() override
    {
        InputDialogTest::SetUp();
        open();
    }
    // Used as a mark for a rebuild: if the list is refilled, its first line is another item. Qt
    // returns null for an empty list.
    QListWidgetItem* firstLine(int listId) const { return list(listId)->item(0); }
};

TEST_F(DialogEntryTest, ChoosingAndLeavingWithoutTypingStoresNothingAndRefreshesNothing)
{
    clickEntry(IDC_LIST_COST, 1);
    ASSERT_EQ(focused(), edit(IDC_EDIT_COST));
    // Taken after the click, so that only the Tab out of the untouched edit is measured.
    QListWidgetItem* before = firstLine(IDC_LIST_OBJECTIVE_SET);
    pressTab();
    EXPECT_EQ(firstLine(IDC_LIST_OBJECTIVE_SET), before); // the summary was not rebuilt
    EXPECT_EQ(dialog.m_matC(0, 1), 0.0);
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(DialogEntryTest, ClickOnAListStoresIntoTheElementChosenBeforeTheClick)
{
    clickEntry(IDC_LIST_COST, 1);
    // Planted behind the dialog's back, so the edit and the summary know nothing of it until the
    // next load and the next rebuild.
    dialog.m_matC(0, 2) = 7.25;
    typeInto(IDC_EDIT_COST, "5");
    // The click takes the focus from the edit first, so the 5 is stored while C2 is still the
    // chosen element, and only then is C3 loaded. In the other order the 5 would overwrite the
    // 7.25.
    clickEntry(IDC_LIST_COST, 2);
    EXPECT_EQ(dialog.m_matC(0, 1), 5.0);
    EXPECT_EQ(dialog.m_matC(0, 2), 7.25);
    // Storing the 5 rebuilt the whole line from the matrix, which is why the planted 7.25 appears
    // in it too.
    EXPECT_EQ(entries(IDC_LIST_OBJECTIVE_SET).first(),
              "min  F1(x) = 0.0000*x1 + 5.0000*x2 + 7.2500*x3");
    EXPECT_EQ(edit(IDC_EDIT_COST)->text(), "7.25");
    EXPECT_EQ(label(IDC_STATIC_COST), QStringLiteral("第1个目标方程的X 3对应的价值系数C13:"));
    EXPECT_EQ(focused(), edit(IDC_EDIT_COST));
}

TEST_F(DialogEntryTest, TheValueIsStoredWhateverTakesTheFocus)
{
    // Each value leaves its edit by another route, so a store tied to just one of them, such as
    // Tab, would lose the others.
    typeInto(IDC_EDIT_TECH, "1.5");
    pressTab(); // Tab
    typeInto(IDC_EDIT_RHS, "10");
    drive::click(edit(IDC_EDIT_STRETCH)); // another edit
    typeHere("2");
    clickButton(IDC_RADIO_DEFAULT); // a radio button
    EXPECT_EQ(dialog.m_matA(0, 0), 1.5);
    EXPECT_EQ(dialog.m_matB(0, 0), 10.0);
    EXPECT_EQ(dialog.m_matD(0, 0), 2.0);
    // The two numbers after the relation are B and B + D: 10 and 10 + 2 = 12. With D back at 0
    // further down, both read 10.00.
    EXPECT_EQ(entries(IDC_LIST_CONSTRAINT_SET).first(),
              QStringLiteral("s.t.(1) = 1.5000*x1+0.0000*x2+0.0000*x3≤10.00~12.00"));
    typeInto(IDC_EDIT_STRETCH, "0"); // a change to 0 is a change
    pressTab();
    EXPECT_EQ(dialog.m_matD(0, 0), 0.0);
    EXPECT_TRUE(entries(IDC_LIST_CONSTRAINT_SET).first().endsWith(QStringLiteral("≤10.00~10.00")));
}

TEST_F(DialogEntryTest, ChoosingAConstraintMovesRhsAndStretchAlongAndLeavesTheFocusInTech)
{
    dialog.m_matA(2, 0) = 4;
    // In doubles the sum is 0.30000000000000004, so it differs from the literal 0.3 that the later
    // check compares with.
    dialog.m_matB(2, 0) = 0.1 + 0.2; // shows as 0.3, which reads back as another double
    dialog.m_matD(2, 0) = 1;
    dialog.m_nRelation[2] = 1;
    // One click has to move three other lists, their labels and their edits, because the
    // constraint's coefficient, right-hand side, stretch and relation are shown together.
    clickEntry(IDC_LIST_CONSTRAINT, 2);
    EXPECT_EQ(dialog.m_nCurConstraint, 2);
    EXPECT_EQ(selected(IDC_LIST_RHS), 2);
    EXPECT_EQ(selected(IDC_LIST_STRETCH), 2);
    EXPECT_EQ(selected(IDC_LIST_RELATION), 1);
    EXPECT_EQ(label(IDC_STATIC_TECH), QStringLiteral("第3个约束方程的X 1对应的技术系数A31:"));
    EXPECT_EQ(label(IDC_STATIC_RHS), QStringLiteral("第3个约束方程对应的右端项B3:"));
    EXPECT_EQ(label(IDC_STATIC_STRETCH), QStringLiteral("第3个约束方程对应的伸缩变量D3:"));
    EXPECT_EQ(edit(IDC_EDIT_TECH)->text(), "4");
    EXPECT_EQ(edit(IDC_EDIT_RHS)->text(), "0.3");
    EXPECT_EQ(edit(IDC_EDIT_STRETCH)->text(), "1");
    EXPECT_EQ(focused(), edit(IDC_EDIT_TECH));
    // The focus passed through the right-hand-side edit, which stored what it showed.
    EXPECT_EQ(dialog.m_matB(2, 0), 0.3);
    // Relation 1 is written as a centre and a margin, B±D, not as the range used for relation 0.
    EXPECT_EQ(entries(IDC_LIST_CONSTRAINT_SET).at(2),
              QStringLiteral("s.t.(3) = 4.0000*x1+0.0000*x2+0.0000*x3≈0.30±1.00"));
    EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(DialogEntryTest, ValueTypedBeforeChoosingAnotherConstraintGoesToTheOldOne)
{
    clickEntry(IDC_LIST_RHS, 1);
    typeInto(IDC_EDIT_RHS, "9");
    // This click also moves the right-hand-side list from B2 to B3. The 9 must be stored before
    // that move, or it would land in the third row.
    clickEntry(IDC_LIST_CONSTRAINT, 2);
    EXPECT_EQ(dialog.m_matB(1, 0), 9.0);
    EXPECT_EQ(dialog.m_matB(2, 0), 0.0);
    EXPECT_EQ(edit(IDC_EDIT_RHS)->text(), "0");
}

TEST_F(DialogEntryTest, RightHandSideListLeavesTheCurrentConstraint)
{
    clickEntry(IDC_LIST_TECH, 1);
    clickEntry(IDC_LIST_CONSTRAINT, 2);
    // A right-hand side can be chosen on its own: this moves only the list and edit for B, while
    // the current constraint stays at index 2.
    clickEntry(IDC_LIST_RHS, 1);
    EXPECT_EQ(dialog.m_nCurConstraint, 2);
    EXPECT_EQ(focused(), edit(IDC_EDIT_RHS));
    // The relation goes to the current constraint, index 2, and not to index 1, where the
    // right-hand-side list stands.
    clickEntry(IDC_LIST_RELATION, 2);
    EXPECT_EQ(dialog.m_nRelation[2], 2);
    EXPECT_EQ(dialog.m_nRelation[1], 0);
    EXPECT_EQ(focused(), edit(IDC_EDIT_TECH));
    EXPECT_TRUE(entries(IDC_LIST_CONSTRAINT_SET).at(2).endsWith(QStringLiteral("≥0.00~0.00")));
}

TEST_F(DialogEntryTest, SenseIsStoredForTheObjectiveLastChosen)
{
    clickEntry(IDC_LIST_OBJECTIVE, 1);
    EXPECT_EQ(dialog.m_nCurObjective, 1);
    // The sense list has no element of its own; it writes to m_nSense at m_nCurObjective, which
    // the click before it set to 1.
    clickEntry(IDC_LIST_SENSE, 1);
    EXPECT_EQ(dialog.m_nSense[1], 1);
    EXPECT_EQ(focused(), edit(IDC_EDIT_COST));
    const QStringList lines = entries(IDC_LIST_OBJECTIVE_SET);
    EXPECT_TRUE(lines.at(0).startsWith("min  F1(x) = "));
    EXPECT_EQ(lines.at(1), "max F2(x) = 0.0000*x1 + 0.0000*x2 + 0.0000*x3");
    // Going away and back proves that the sense list is loaded from the chosen objective and does
    // not just keep its last selection.
    clickEntry(IDC_LIST_OBJECTIVE, 0);
    EXPECT_EQ(selected(IDC_LIST_SENSE), 0);
    clickEntry(IDC_LIST_OBJECTIVE, 1);
    EXPECT_EQ(selected(IDC_LIST_SENSE), 1);
}

TEST_F(DialogEntryTest, ChangingTheVariablesKeepsCAndAAndRebuilds)
{
    dialog.m_matC(1, 1) = 3;
    dialog.m_matA(2, 2) = 4;
    dialog.m_matB(0, 0) = 6;
    // Puts the cost list on C3, so that its return to C1 after the count change can be seen.
    clickEntry(IDC_LIST_COST, 2);
    typeInto(IDC_EDIT_VARIABLES, "3"); // unchanged: nothing cleared
    pressTab();
    EXPECT_EQ(dialog.m_matC(1, 1), 3.0);
    typeInto(IDC_EDIT_VARIABLES, "4");
    // C and A gain a fourth column and keep what they held. B has no column per variable, so its 6
    // must stay as it is.
    pressTab();
    EXPECT_EQ(dialog.m_nVarCount, 4);
    EXPECT_EQ(dialog.m_matC.GetCols(), 4u);
    EXPECT_EQ(dialog.m_matA.GetCols(), 4u);
    EXPECT_EQ(dialog.m_matC(1, 1), 3.0);
    EXPECT_EQ(dialog.m_matA(2, 2), 4.0);
    EXPECT_EQ(dialog.m_matC(1, 3), 0.0);
    EXPECT_EQ(dialog.m_matB(0, 0), 6.0);
    EXPECT_EQ(entries(IDC_LIST_COST), numbered("C", 4));
    EXPECT_EQ(entries(IDC_LIST_TECH), numbered("A", 4));
    EXPECT_EQ(selected(IDC_LIST_COST), 0);
    EXPECT_EQ(label(IDC_STATIC_NONNEGATIVE), QStringLiteral("X1,X2,X3,X4 ≥ 0"));
    // The prompt follows the list back to C1: a value typed next goes there.
    EXPECT_EQ(label(IDC_STATIC_COST), QStringLiteral("第1个目标方程的X 1对应的价值系数C11:"));
    EXPECT_EQ(entries(IDC_LIST_OBJECTIVE_SET).first(),
              "min  F1(x) = 0.0000*x1 + 0.0000*x2 + 0.0000*x3 + 0.0000*x4");
}

TEST_F(DialogEntryTest, ChangingTheConstraintsKeepsABAndD)
{
    dialog.m_matC(0, 0) = 1;
    dialog.m_matD(1, 0) = 2;
    dialog.m_nRelation[0] = 2;
    // D(4, 0) lies in a row that did not exist before and must read 0, while row 1 keeps its 2. C
    // does not depend on the constraints and must not change.
    typeInto(IDC_EDIT_CONSTRAINTS, "5");
    pressTab();
    EXPECT_EQ(dialog.m_nConCount, 5);
    EXPECT_EQ(dialog.m_matA.GetRows(), 5u);
    EXPECT_EQ(dialog.m_matB.GetRows(), 5u);
    EXPECT_EQ(dialog.m_matD(1, 0), 2.0);
    EXPECT_EQ(dialog.m_matD(4, 0), 0.0);
    EXPECT_EQ(dialog.m_matC(0, 0), 1.0);
    EXPECT_EQ(dialog.m_nRelation[0], 2); // kept
    EXPECT_EQ(entries(IDC_LIST_STRETCH), numbered("D", 5));
    EXPECT_EQ(entries(IDC_LIST_CONSTRAINT_SET).size(), 5);
}

TEST_F(DialogEntryTest, ChangingTheObjectivesInWeightsModeRelistsTheWeights)
{
    clickButton(IDC_RADIO_WEIGHT);
    clickEntry(IDC_LIST_OBJECTIVE, 2);
    // OD is not in force in weights mode. Its 9 is planted to show that a new objective count
    // leaves the other mode's values alone.
    dialog.m_matOD.SetSize(2, 1);
    dialog.m_matOD(1, 0) = 9;
    clickEntry(IDC_LIST_WEIGHT, 1);
    typeInto(IDC_EDIT_WEIGHT, "0.5");
    // Typing here takes the focus from the weight edit, so the 0.5 is stored in W2 before the
    // objective count changes.
    typeInto(IDC_EDIT_OBJECTIVES, "4");
    pressTab();
    EXPECT_EQ(dialog.m_nObjCount, 4);
    EXPECT_EQ(dialog.m_matW.GetRows(), 4u);
    EXPECT_EQ(dialog.m_matW(1, 0), 0.5);
    EXPECT_EQ(dialog.m_matW(3, 0), 0.0);
    EXPECT_EQ(dialog.m_matOD(1, 0), 9.0);
    EXPECT_EQ(entries(IDC_LIST_WEIGHT), numbered("W", 4));
    EXPECT_EQ(selected(IDC_LIST_WEIGHT), 0);
    EXPECT_EQ(entries(IDC_LIST_OBJECTIVE), numbered(QStringLiteral("目标Z"), 4));
    EXPECT_EQ(entries(IDC_LIST_PARAM).size(), 4);
    EXPECT_EQ(selected(IDC_LIST_OBJECTIVE), 0);
    EXPECT_EQ(selected(IDC_LIST_SENSE), 0);
    // The sense chosen next belongs to the objective the list shows.
    clickEntry(IDC_LIST_SENSE, 1);
    EXPECT_EQ(dialog.m_nSense[0], 1);
    // Objective 3 was chosen before the count change. A current objective that had not followed
    // the list back would send the sense here.
    EXPECT_EQ(dialog.m_nSense[2], 0);
}

TEST_F(DialogEntryTest, ChangingTheObjectivesInDefaultModeKeepsWeightsAndCoefficients)
{
    // In the default mode neither matrix is in use, and both are given a value so that a cut or a
    // clearing would show.
    dialog.m_matW(0, 0) = 0.5;
    dialog.m_matOD(0, 0) = 2;
    typeInto(IDC_EDIT_OBJECTIVES, "2");
    pressTab();
    EXPECT_EQ(dialog.m_nObjCount, 2);
    EXPECT_EQ(dialog.m_matC.GetRows(), 2u);
    EXPECT_EQ(dialog.m_matW(0, 0), 0.5);
    EXPECT_EQ(dialog.m_matOD(0, 0), 2.0);
    EXPECT_TRUE(entries(IDC_LIST_PARAM).isEmpty());
}

TEST_F(DialogEntryTest, ARejectedCountLeavesTheCommittedProblemAlone)
{
    // A nonzero element is needed, since a matrix rebuilt at the same 3x3 size would otherwise
    // look the same.
    dialog.m_matC(0, 0) = 1;
    typeInto(IDC_EDIT_OBJECTIVES, "6");
    pressTab();
    EXPECT_EQ(prompts(), QStringList{QStringLiteral("“请填入一个在1和5之间的整数。”")});
    EXPECT_EQ(focused(), edit(IDC_EDIT_OBJECTIVES));
    EXPECT_EQ(dialog.m_nObjectives, 6); // stored, as every out-of-range number is
    // The typed number and the committed count are separate fields. The first may hold 6, but
    // sizes and list lengths follow the second, which stays at 3.
    EXPECT_EQ(dialog.m_nObjCount, 3);
    EXPECT_EQ(dialog.m_matC.GetRows(), 3u);
    EXPECT_EQ(dialog.m_matC(0, 0), 1.0);
    EXPECT_EQ(entries(IDC_LIST_OBJECTIVE), numbered(QStringLiteral("目标Z"), 3));
    // Choosing elsewhere runs the handlers again; the summaries stay within the committed problem.
    clickEntry(IDC_LIST_OBJECTIVE, 2);
    EXPECT_EQ(entries(IDC_LIST_OBJECTIVE_SET).size(), 3);
    EXPECT_EQ(prompts().size(), 2); // the leaving edit, then the edit the handler focused
    // A second rejected number in a row must not wear the check down. Its prompts are dropped so
    // that the last reading covers only the accepted 2.
    typeInto(IDC_EDIT_OBJECTIVES, "31");
    pressTab();
    prompts();
    typeInto(IDC_EDIT_OBJECTIVES, "2");
    pressTab();
    EXPECT_TRUE(prompts().isEmpty());
    EXPECT_EQ(dialog.m_nObjCount, 2);
    EXPECT_EQ(dialog.m_matC.GetRows(), 2u);
}

TEST_F(DialogEntryTest, TextThatIsNoNumberStoresNothing)
{
    typeInto(IDC_EDIT_COST, "abc");
    // The click takes the focus from the edit, so the text is tried and refused, with one prompt,
    // before C2 is loaded over it.
    clickEntry(IDC_LIST_COST, 1);
    EXPECT_EQ(prompts(), QStringList{QStringLiteral("请键入一个数。")});
    EXPECT_EQ(dialog.m_matC(0, 0), 0.0);
    EXPECT_EQ(edit(IDC_EDIT_COST)->text(), "0"); // the chosen element's value replaces the text
}

TEST_F(DialogEntryTest, EnterKeepsTheFocusedValueWhenOkIsRefusedAtAnEarlierEdit)
{
    clickButton(IDC_RADIO_WEIGHT);
    typeInto(IDC_EDIT_WEIGHT, "0.5");
    // setText does not move the focus, so the 6 stands unchecked in its edit until OK reads the
    // edits.
    edit(IDC_EDIT_OBJECTIVES)->setText("6");
    // OK's exchange stops at the count before it reaches the weight: one
    // prompt, the weight still waiting to be read, not dropped.
    drive::key(dialog.window(), Qt::Key_Return);
    EXPECT_EQ(prompts(), QStringList{QStringLiteral("“请填入一个在1和5之间的整数。”")});
    EXPECT_EQ(focused(), edit(IDC_EDIT_OBJECTIVES));
    EXPECT_TRUE(dialog.window()->isVisible());
    // The refusal left the focus in the count edit, so the correction can be typed there directly.
    // OK then has to pick up the waiting 0.5 as well.
    typeHere("3");
    clickButton(1);
    EXPECT_TRUE(prompts().isEmpty());
    EXPECT_EQ(dialog.GetModalResult(), platform::IDOK);
    EXPECT_EQ(dialog.m_matW(0, 0), 0.5);
}

// Enter with a rejected edit elsewhere, then the rejected edit corrected and
// 计算 clicked: whatever the edits show when the dialog closes is the record.
class KeptValueTest;

// The functions let a case bring its own preparation and its own check, while the test body keeps
// one fixed sequence. before gets the fixture, so it can click and type; check gets the dialog as
// const and can only look.
struct KeptValueCase {
    const char* name;
    // Needs no more than the forward declaration above, because a reference parameter does not
    // require the complete class. The fixture itself needs this struct as its parameter type, so
    // one of the two has to be declared ahead.
    std::function<void(KeptValueTest&)> before; // done before the typing
    int focusedEdit;                              // typed into, then Enter
    const char* focusedText;
    int rejectedEdit;                             // holds a rejected number at Enter,
    const char* correction;                       // corrected after the prompt
    std::function<void(const CDlgMatrixInput&)> check;
};

// Without it a failing case would be shown as the bytes of its pointers and functions.
void PrintTo(const KeptValueCase& c, std::ostream* out) { *out << c.name; }

// The helpers are named again under public because the table's lambdas are not members of the
// class and call them from outside, as in t.clickButton(...).
class KeptValueTest : public DialogEntryTest, public ::testing::WithParamInterface<KeptValueCase> {
public:
    using DialogEntryTest::clickButton;
    using DialogEntryTest::edit;
    using DialogEntryTest::pressTab;
    using DialogEntryTest::typeInto;
};

TEST_P(KeptValueTest, NothingShownInAnEditIsLost)
{
    const KeptValueCase& c = GetParam();
    std::vector<std::string> alerts;
    const AlertHandler previous = SetAlertHandler([&](const std::string& text) { alerts.push_back(text); });
    c.before(*this);
    // Drops whatever the preparation raised, so that the single prompt counted below comes from
    // the steps that follow.
    prompts();
    typeInto(c.focusedEdit, QString::fromUtf8(c.focusedText));
    // 2e10 reads as a number, so it is refused for its size and not as text. setText leaves the
    // focus where the typing was, which is where Enter must be pressed.
    edit(c.rejectedEdit)->setText(QStringLiteral("2e10"));
    drive::key(focused(), Qt::Key_Return);
    EXPECT_EQ(prompts().size(), 1);
    ASSERT_TRUE(dialog.window()->isVisible());
    typeInto(c.rejectedEdit, QString::fromUtf8(c.correction));
    clickButton(1);
    SetAlertHandler(previous);
    EXPECT_EQ(dialog.GetModalResult(), platform::IDOK);
    // The message is built only when the check fails, and the vector then has an element, so
    // front() is not called on an empty one.
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    c.check(dialog);
}

// Each case joins a kept value with a rejected edit elsewhere: a matrix element, a weight that
// exists only in its mode, and a count that also reshapes C. In the last one C must have four
// rows, so the count has to be committed and not just shown.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeptValueTest,
    ::testing::Values(
        KeptValueCase{"PriceCoefficient", [](KeptValueTest&) {}, IDC_EDIT_COST, "5", IDC_EDIT_TECH, "1",
                      [](const CDlgMatrixInput& d) { EXPECT_EQ(d.m_matC(0, 0), 5.0); }},
        KeptValueCase{"Weight", [](KeptValueTest& t) { t.clickButton(IDC_RADIO_WEIGHT); },
                      IDC_EDIT_WEIGHT, "1", IDC_EDIT_STRETCH, "0",
                      [](const CDlgMatrixInput& d) {
                          EXPECT_EQ(d.m_nMode, 1);
                          EXPECT_EQ(d.m_matW(0, 0), 1.0);
                      }},
        // Enter in a count edit moves on as Tab does; the count is kept all the same.
        KeptValueCase{"ObjectiveCount", [](KeptValueTest&) {}, IDC_EDIT_OBJECTIVES, "4", IDC_EDIT_TECH, "0",
                      [](const CDlgMatrixInput& d) {
                          EXPECT_EQ(d.m_nObjCount, 4);
                          EXPECT_EQ(d.m_matC.GetRows(), 4u);
                      }}),
    [](const ::testing::TestParamInfo<KeptValueCase>& info) { return std::string(info.param.name); });

TEST_F(DialogEntryTest, AnOutOfRangeValueIsStoredAndOkIsRefusedUntilCorrected)
{
    // 2e10 is 20000000000, above the limit of 9999999999 named in the prompt.
    typeInto(IDC_EDIT_TECH, "2e10");
    pressTab();
    EXPECT_EQ(prompts(), QStringList{QStringLiteral("“请填入一个在-9999999999和9999999999之间的数字。”")});
    // The range check prompts but does not hold the number back, so the matrix can contain an
    // out-of-range value while the dialog is open. OK is the barrier that keeps it from being
    // accepted.
    EXPECT_EQ(dialog.m_matA(0, 0), 2e10);
    EXPECT_EQ(focused(), edit(IDC_EDIT_TECH));
    clickButton(1);
    EXPECT_TRUE(dialog.window()->isVisible());
    EXPECT_EQ(prompts().size(), 2); // leaving the edit, then OK's own exchange
    // The focus is back in the refused edit, so the 5 replaces the text there, and the next OK
    // goes through without a detour.
    typeHere("5");
    clickButton(1);
    EXPECT_EQ(dialog.m_matA(0, 0), 5.0);
    EXPECT_EQ(dialog.GetModalResult(), platform::IDOK);
}

TEST_F(DialogEntryTest, EachModeKeepsItsValuesAcrossSwitches)
{
    auto* weight = qobject_cast<QRadioButton*>(dialog.GetDlgItem(IDC_RADIO_WEIGHT));
    clickButton(IDC_RADIO_WEIGHT);
    EXPECT_TRUE(weight->isChecked());
    EXPECT_EQ(dialog.m_nMode, 1);
    EXPECT_EQ(entries(IDC_LIST_WEIGHT), numbered("W", 3));
    // The matrix is printed with six decimals, one line for each objective, and the texts are
    // compared exactly, including the blank after the semicolon.
    EXPECT_EQ(entries(IDC_LIST_PARAM),
              QStringList({"W1=0.000000 ; ", "W2=0.000000 ; ", "W3=0.000000 ; "}));
    clickEntry(IDC_LIST_WEIGHT, 1);
    EXPECT_EQ(label(IDC_STATIC_WEIGHT), QStringLiteral("加权系数W2 :"));
    typeInto(IDC_EDIT_WEIGHT, "0.5");
    pressTab();
    EXPECT_EQ(dialog.m_matW(1, 0), 0.5);
    EXPECT_EQ(entries(IDC_LIST_PARAM).at(1), "W2=0.500000 ; ");
    clickButton(IDC_RADIO_WEIGHT); // again: nothing changes
    EXPECT_EQ(dialog.m_matW(1, 0), 0.5);
    // A mode clicked a second time must not refill its list, as that would put the selection back
    // on W1.
    EXPECT_EQ(selected(IDC_LIST_WEIGHT), 1);
    clickEntry(IDC_LIST_WEIGHT, 0);
    typeInto(IDC_EDIT_WEIGHT, "0.25");
    clickButton(IDC_RADIO_OBJ_STRETCH);
    EXPECT_EQ(dialog.m_matW(0, 0), 0.25); // stored as the edit lost the focus
    // Only the chosen mode keeps entries in its list. The values stay in their matrix, which is
    // what makes the way back possible.
    EXPECT_TRUE(entries(IDC_LIST_WEIGHT).isEmpty());
    EXPECT_EQ(entries(IDC_LIST_OBJ_STRETCH), numbered("OD", 3));
    EXPECT_EQ(entries(IDC_LIST_PARAM),
              QStringList({"OBJD1=0.000000 ;", "OBJD2=0.000000 ;", "OBJD3=0.000000 ;"}));
    clickEntry(IDC_LIST_OBJ_STRETCH, 2);
    typeInto(IDC_EDIT_OBJ_STRETCH, "2");
    clickButton(IDC_RADIO_DEFAULT);
    EXPECT_EQ(dialog.m_matOD(2, 0), 2.0);
    // The default mode is held as 3 and the weights as 1.
    EXPECT_EQ(dialog.m_nMode, 3);
    EXPECT_TRUE(entries(IDC_LIST_WEIGHT).isEmpty());
    EXPECT_TRUE(entries(IDC_LIST_PARAM).isEmpty());
    // Back to the weights: those typed before, the first one in the edit.
    clickButton(IDC_RADIO_WEIGHT);
    EXPECT_EQ(entries(IDC_LIST_PARAM),
              QStringList({"W1=0.250000 ; ", "W2=0.500000 ; ", "W3=0.000000 ; "}));
    // The selection does not survive the switches as the values do: the list starts again at its
    // first entry, and the edit and label follow it.
    EXPECT_EQ(selected(IDC_LIST_WEIGHT), 0);
    EXPECT_EQ(edit(IDC_EDIT_WEIGHT)->text(), "0.25");
    EXPECT_EQ(label(IDC_STATIC_WEIGHT), QStringLiteral("加权系数W1 :"));
    drive::click(edit(IDC_EDIT_WEIGHT));
    pressTab(); // leaving the edit unchanged stores nothing
    EXPECT_EQ(dialog.m_matW(0, 0), 0.25);
    // And the stretch coefficients again.
    clickButton(IDC_RADIO_OBJ_STRETCH);
    EXPECT_EQ(entries(IDC_LIST_PARAM),
              QStringList({"OBJD1=0.000000 ;", "OBJD2=0.000000 ;", "OBJD3=2.000000 ;"}));
    EXPECT_EQ(dialog.m_matW(1, 0), 0.5);
    EXPECT_TRUE(prompts().isEmpty());
}

// Only the chosen mode's edit, list and prompt can be used; the others are
// greyed, so nothing can be typed where it would not count.
TEST_F(DialogEntryTest, TheControlsOfAModeNotChosenAreGreyed)
{
    const int weightControls[] = {IDC_LIST_WEIGHT, IDC_EDIT_WEIGHT, IDC_STATIC_WEIGHT};
    const int stretchControls[] = {IDC_LIST_OBJ_STRETCH, IDC_EDIT_OBJ_STRETCH, IDC_STATIC_OBJ_STRETCH};
    // The default stands at both ends so that greying is checked from the opened state and again
    // after another mode had enabled its controls. Going straight from weights to stretch shows
    // one set going off as the other comes on.
    const struct {
        int radio;
        bool weights, stretch;
    } modes[] = {{IDC_RADIO_DEFAULT, false, false},
                 {IDC_RADIO_WEIGHT, true, false},
                 {IDC_RADIO_OBJ_STRETCH, false, true},
                 {IDC_RADIO_DEFAULT, false, false}};
    for (const auto& m : modes) {
        clickButton(m.radio);
        for (int id : weightControls)
            EXPECT_EQ(dialog.GetDlgItem(id)->isEnabled(), m.weights) << id;
        for (int id : stretchControls)
            EXPECT_EQ(dialog.GetDlgItem(id)->isEnabled(), m.stretch) << id;
    }
    // Qt gives a disabled widget no focus on a click, so the focus has to be somewhere else
    // afterwards.
    drive::click(edit(IDC_EDIT_WEIGHT));
    EXPECT_NE(focused(), edit(IDC_EDIT_WEIGHT));
}

// Text standing in a greyed edit is neither read nor stored, and does not
// keep the dialog from closing.
TEST_F(DialogEntryTest, OutsideItsModeTheWeightEditIsNotRead)
{
    dialog.m_matW(0, 0) = 0.75;
    // A program can set the text of a greyed edit although a user cannot type there. One edit gets
    // a valid number and the other plain text, so reading the first would change W1 and reading
    // the second would bring a prompt.
    edit(IDC_EDIT_WEIGHT)->setText("0.5");
    edit(IDC_EDIT_OBJ_STRETCH)->setText("abc");
    // Storing a cost makes the dialog process its edits, which gives it the occasion to pick up
    // the greyed ones by mistake.
    typeInto(IDC_EDIT_COST, "1");
    pressTab();
    EXPECT_EQ(dialog.m_matW(0, 0), 0.75);
    EXPECT_EQ(dialog.m_dWeight, 0.0);
    EXPECT_TRUE(entries(IDC_LIST_PARAM).isEmpty());
    EXPECT_TRUE(prompts().isEmpty());
    // OK reads the edits once more. It must pass over the text in the greyed edit, since that
    // would otherwise refuse the closing.
    clickButton(1);
    EXPECT_EQ(dialog.GetModalResult(), platform::IDOK);
}

TEST_F(DialogEntryTest, ObjectiveStretchCoefficientsInTheirMode)
{
    clickButton(IDC_RADIO_OBJ_STRETCH);
    clickEntry(IDC_LIST_OBJ_STRETCH, 2);
    EXPECT_EQ(label(IDC_STATIC_OBJ_STRETCH), QStringLiteral("伸缩系数OD3 :"));
    // A negative coefficient is accepted and keeps its sign in both the matrix and the summary
    // line.
    typeInto(IDC_EDIT_OBJ_STRETCH, "-1.5");
    pressTab();
    EXPECT_EQ(dialog.m_matOD(2, 0), -1.5);
    EXPECT_EQ(entries(IDC_LIST_PARAM).at(2), "OBJD3=-1.500000 ;");
}

TEST_F(DialogEntryTest, KeyboardSelectionInAListIsAChoice)
{
    clickEntry(IDC_LIST_TECH, 0);
    // A click on the entry already selected changes no selection, yet it must still bring the
    // focus to the edit.
    drive::click(list(IDC_LIST_TECH)->viewport(), list(IDC_LIST_TECH)->visualItemRect(list(IDC_LIST_TECH)->item(0)).center());
    EXPECT_EQ(focused(), edit(IDC_EDIT_TECH));
    // The focus is put on the list by hand, because a click would pass it on to the edit and the
    // arrow key would then not reach the list.
    list(IDC_LIST_TECH)->setFocus();
    drive::key(dialog.window(), Qt::Key_Down);
    EXPECT_EQ(selected(IDC_LIST_TECH), 1);
    EXPECT_EQ(label(IDC_STATIC_TECH), QStringLiteral("第1个约束方程的X 2对应的技术系数A12:"));
}

TEST_F(DialogEntryTest, OnlyThePriceCoefficientEditKeepsItsTextInsideTheBox)
{
    const QString longNumber = QStringLiteral("1234567890123456789012345678901234567890");
    typeInto(IDC_EDIT_COST, longNumber);
    const QString kept = edit(IDC_EDIT_COST)->text();
    // How many digits fit is left open; the text has to be shorter than what was typed and must be
    // its beginning, so the digits dropped are the last ones.
    EXPECT_LT(kept.size(), longNumber.size());
    EXPECT_TRUE(longNumber.startsWith(kept));
    typeInto(IDC_EDIT_TECH, longNumber);
    EXPECT_EQ(edit(IDC_EDIT_TECH)->text(), longNumber);
    pressTab();
    // The number stored is that of the shortened text, the one the user could see, and not that of
    // the forty digits typed.
    EXPECT_EQ(dialog.m_matC(0, 0), kept.toDouble());
}

} // namespace
} // namespace vadro::tests

// The three count edits of dialog 130: counts accepted at their limits
// reshape exactly the matrices built for them, keeping every value that
// still has its place; a rejected count leaves the record as it was; after a
// change the value typed next goes to the element the lists name; Enter in a
// count edit commits the count and moves on.
#include "tst_dialog_fixture.h"

#include "solver/Alert.h"

#include <string>
#include <vector>

namespace vadro::tests {
namespace {

using vadro::AlertHandler;
using vadro::SetAlertHandler;

// Types counts into the open dialog, leaves the edit with Tab or Enter, and compares the dialog's
// counts, matrices and lists with what should follow. Values are planted straight in the matrices
// before the typing, so an element that is moved or cleared by a reshape shows afterwards. Tables
// of named cases feed the suites for accepted counts, rejected counts and Enter, while the plain
// tests follow longer chains of edits in one dialog. Reading prompts() also empties it, so where
// it stands in a sequence decides which prompts it sees.
struct Shape {
    unsigned rows, cols;
    bool operator==(const Shape&) const = default;
};

// GoogleTest prints through this operator, so a failed comparison reads 3x30 against 3x3 instead
// of raw bytes.
std::ostream& operator<<(std::ostream& out, const Shape& s) { return out << s.rows << "x" << s.cols; }

Shape shapeOf(const CMatrix& m) { return {m.GetRows(), m.GetCols()}; }

// Every element inside both the old shape and m's own holds its filled
// value (row * 10 + column + 1); every other element is 0.
::testing::AssertionResult keptWhereItHasItsPlace(const CMatrix& m, Shape old)
{
    // The loops run over m's present size, so a grown matrix has its new places checked for 0 and
    // a shrunk one only the places it still has. The shape itself is not judged here; the callers
    // compare shapeOf separately.
    for (unsigned i = 0; i < m.GetRows(); ++i)
        for (unsigned j = 0; j < m.GetCols(); ++j) {
            // With an old shape of 3x3 and m now 5x3, element (2, 1) must hold 2 * 10 + 1 + 1 =
            // 22, while (3, 0) lies outside the old rows and must hold 0. The values are small
            // whole numbers, exact in a double, so the plain comparison below is enough.
            const double expected = i < old.rows && j < old.cols ? i * 10.0 + j + 1 : 0.0;
            if (m(i, j) != expected)
                return ::testing::AssertionFailure() << "(" << i << ", " << j << ") holds " << m(i, j)
                                                     << ", not " << expected;
        }
    return ::testing::AssertionSuccess();
}

// Weights and Stretch each click their radio button before the count is typed; Default clicks none
// and takes the dialog as open() leaves it.
enum class Mode { Default, Weights, Stretch };

// A case names all three counts although it types one, so it also proves that the other two stayed
// at 3.
struct AcceptedCount {
    const char* name;
    int editId;
    const char* text;
    Mode mode;
    int k, n, m; // the committed counts afterwards
};

// GoogleTest finds this by argument-dependent lookup and shows the case by its name rather than by
// its bytes.
void PrintTo(const AcceptedCount& c, std::ostream* out) { *out << c.name; }

class AcceptedCountTest : public InputDialogTest, public ::testing::WithParamInterface<AcceptedCount> {
protected:
    // Every element a value of its own, so that a cleared or moved one shows.
    void fillEverything()
    {
        // Row * 10 + column + 1 is at least 1, so a cleared element cannot pass for a kept one.
        // Each matrix is walked at its current size, so any SetSize has to come before the call.
        for (CMatrix* matrix : {&dialog.m_matC, &dialog.m_matA, &dialog.m_matB, &dialog.m_matD, &dialog.m_matW,
                                &dialog.m_matOD})
            for (unsigned i = 0; i < matrix->GetRows(); ++i)
                for (unsigned j = 0; j < matrix->GetCols(); ++j)
                    (*matrix)(i, j) = i * 10.0 + j + 1;
    }
};

TEST_P(AcceptedCountTest, CommitsTheCountAndKeepsWhatStillHasItsPlace)
{
    const AcceptedCount& c = GetParam();
    open();
    if (c.mode == Mode::Weights)
        clickButton(IDC_RADIO_WEIGHT);
    if (c.mode == Mode::Stretch)
        clickButton(IDC_RADIO_OBJ_STRETCH);
    // Both matrices get three rows whatever the mode, so that the one not in force holds values
    // too and the checks at the end can tell whether it lost them.
    dialog.m_matW.SetSize(3, 1);
    dialog.m_matOD.SetSize(3, 1);
    fillEverything();
    // Index 3 is just past the three objectives and constraints in force. A count raised to 5 or
    // 30 brings it into use, and these nonzero marks would then show if it were not reset.
    dialog.m_nRelation[3] = 2; // left from a larger problem
    dialog.m_nSense[3] = 1;
    typeInto(c.editId, QString::fromLatin1(c.text));
    // The count is committed when its edit loses the focus, so the checks have to wait for this
    // Tab.
    pressTab();
    EXPECT_TRUE(prompts().isEmpty());
    EXPECT_EQ(dialog.m_nObjCount, c.k);
    EXPECT_EQ(dialog.m_nVarCount, c.n);
    EXPECT_EQ(dialog.m_nConCount, c.m);
    // Shape holds unsigned members, and braces refuse a narrowing from a non-constant int, hence
    // these copies.
    const unsigned k = c.k, n = c.n, m = c.m;
    // k gives the rows of C, n the columns of C and A, and m the rows of A, B and D.
    // ThirtyVariables therefore expects C and A at 3x30 with B and D still 3x1.
    EXPECT_EQ(shapeOf(dialog.m_matC), (Shape{k, n}));
    EXPECT_EQ(shapeOf(dialog.m_matA), (Shape{m, n}));
    EXPECT_EQ(shapeOf(dialog.m_matB), (Shape{m, 1}));
    EXPECT_EQ(shapeOf(dialog.m_matD), (Shape{m, 1}));
    // The second argument is the shape at the time of the fill, not the expected one. For
    // TwoVariables the third column is gone and simply not visited.
    EXPECT_TRUE(keptWhereItHasItsPlace(dialog.m_matC, {3, 3}));
    EXPECT_TRUE(keptWhereItHasItsPlace(dialog.m_matA, {3, 3}));
    EXPECT_TRUE(keptWhereItHasItsPlace(dialog.m_matB, {3, 1}));
    EXPECT_TRUE(keptWhereItHasItsPlace(dialog.m_matD, {3, 1}));
    // A new objective or constraint starts as a new problem's would.
    if (c.k > 3) {
        // The guard matters: with three objectives or fewer, index 3 belongs to none of them and
        // the test makes no claim about what stays there.
        EXPECT_EQ(dialog.m_nSense[3], 0);
    }
    if (c.m > 3) {
        EXPECT_EQ(dialog.m_nRelation[3], 0);
    }
    const unsigned inForce = c.mode == Mode::Default ? 3 : k; // the default mode reshapes neither
    // FiveObjectives expects OD at 5x1, whereas FiveObjectivesDefault expects W still at 3x1. Only
    // one of the two is checked for shape, since the matrix of a mode not chosen need not follow
    // the count.
    EXPECT_EQ(shapeOf(c.mode == Mode::Stretch ? dialog.m_matOD : dialog.m_matW), (Shape{inForce, 1}));
    // Values are checked in both matrices whatever the mode, because typing a count must not cost
    // the user the numbers entered for another mode.
    EXPECT_TRUE(keptWhereItHasItsPlace(dialog.m_matW, {3, 1}));
    EXPECT_TRUE(keptWhereItHasItsPlace(dialog.m_matOD, {3, 1}));
    if (c.mode != Mode::Default) {
        EXPECT_EQ(list(c.mode == Mode::Weights ? IDC_LIST_WEIGHT : IDC_LIST_OBJ_STRETCH)->count(), c.k);
        EXPECT_EQ(list(IDC_LIST_PARAM)->count(), c.k);
    }
    // The lists have to match the matrices, since an entry without a row or column behind it would
    // let a click name an element that does not exist.
    EXPECT_EQ(list(IDC_LIST_OBJECTIVE)->count(), c.k);
    EXPECT_EQ(list(IDC_LIST_COST)->count(), c.n);
    EXPECT_EQ(list(IDC_LIST_TECH)->count(), c.n);
    EXPECT_EQ(list(IDC_LIST_CONSTRAINT)->count(), c.m);
    EXPECT_EQ(list(IDC_LIST_RHS)->count(), c.m);
    EXPECT_EQ(list(IDC_LIST_STRETCH)->count(), c.m);
    EXPECT_EQ(list(IDC_LIST_OBJECTIVE_SET)->count(), c.k);
    EXPECT_EQ(list(IDC_LIST_CONSTRAINT_SET)->count(), c.m);
}

// The cases take the lowest and highest accepted counts: 1 and 5 objectives, 2 and 30 variables, 1
// and 30 constraints. Five objectives run twice, once in a mode that reshapes its matrix and once
// in the default. The names become part of the test names, so they must be unique and use only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Limits, AcceptedCountTest,
    ::testing::Values(
        //            name                     edit                  text  mode            k  n   m
        AcceptedCount{"OneObjective", IDC_EDIT_OBJECTIVES, "1", Mode::Weights, 1, 3, 3},
        AcceptedCount{"FiveObjectives", IDC_EDIT_OBJECTIVES, "5", Mode::Stretch, 5, 3, 3},
        AcceptedCount{"FiveObjectivesDefault", IDC_EDIT_OBJECTIVES, "5", Mode::Default, 5, 3, 3},
        AcceptedCount{"TwoVariables", IDC_EDIT_VARIABLES, "2", Mode::Default, 3, 2, 3},
        AcceptedCount{"ThirtyVariables", IDC_EDIT_VARIABLES, "30", Mode::Weights, 3, 30, 3},
        AcceptedCount{"OneConstraint", IDC_EDIT_CONSTRAINTS, "1", Mode::Default, 3, 3, 1},
        AcceptedCount{"ThirtyConstraints", IDC_EDIT_CONSTRAINTS, "30", Mode::Default, 3, 3, 30}),
    [](const ::testing::TestParamInfo<AcceptedCount>& info) { return std::string(info.param.name); });

// No expected counts are kept here because the outcome is the same for all cases: the record stays
// at 3, 3 and 3.
struct RejectedCount {
    const char* name;
    int editId;
    const char* text;
};

void PrintTo(const RejectedCount& c, std::ostream* out) { *out << c.name; }

class RejectedCountTest : public InputDialogTest, public ::testing::WithParamInterface<RejectedCount> {};

TEST_P(RejectedCountTest, LeavesTheRecordAsItWas)
{
    std::vector<std::string> alerts;
    // The handler writes into a local vector, so the previous one must be back before this
    // function returns. For that reason only EXPECT checks stand between here and the restoring
    // call; an ASSERT would leave early.
    const AlertHandler previous = SetAlertHandler([&](const std::string& text) { alerts.push_back(text); });
    open();
    clickButton(IDC_RADIO_WEIGHT);
    // The last row and column are the first to go when a matrix shrinks, so the values are planted
    // there.
    dialog.m_matC(2, 2) = 4;
    dialog.m_matA(2, 2) = 5;
    dialog.m_matB(2, 0) = 6;
    typeInto(GetParam().editId, QString::fromLatin1(GetParam().text));
    pressTab();
    EXPECT_EQ(prompts().size(), 1);
    // Choosing elements and relations afterwards stays within the committed problem.
    clickEntry(IDC_LIST_CONSTRAINT, 2);
    clickEntry(IDC_LIST_RELATION, 1);
    clickEntry(IDC_LIST_OBJECTIVE, 2);
    clickEntry(IDC_LIST_SENSE, 1);
    // The rejected count may still be standing while the lists are clicked, so further prompts can
    // come. They are dropped here, as their number is not what this test is about.
    prompts();
    SetAlertHandler(previous);
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(dialog.m_nObjCount, 3);
    EXPECT_EQ(dialog.m_nVarCount, 3);
    EXPECT_EQ(dialog.m_nConCount, 3);
    EXPECT_EQ(shapeOf(dialog.m_matC), (Shape{3, 3}));
    EXPECT_EQ(shapeOf(dialog.m_matA), (Shape{3, 3}));
    EXPECT_EQ(shapeOf(dialog.m_matB), (Shape{3, 1}));
    EXPECT_EQ(shapeOf(dialog.m_matW), (Shape{3, 1}));
    EXPECT_EQ(dialog.m_matC(2, 2), 4.0);
    EXPECT_EQ(dialog.m_matA(2, 2), 5.0);
    EXPECT_EQ(dialog.m_matB(2, 0), 6.0);
    EXPECT_EQ(dialog.m_nRelation[2], 1);
    EXPECT_EQ(dialog.m_nSense[2], 1);
    for (int id : {IDC_LIST_OBJECTIVE, IDC_LIST_COST, IDC_LIST_CONSTRAINT, IDC_LIST_WEIGHT})
        EXPECT_EQ(list(id)->count(), 3) << id;
}

// Six of the cases lie one step outside a limit, such as 0 and 6 for objectives. The last one does
// not fit a 32-bit int, whose largest value is 2147483647, and must be turned away just the same.
INSTANTIATE_TEST_SUITE_P(
    Counts, RejectedCountTest,
    ::testing::Values(RejectedCount{"SixObjectives", IDC_EDIT_OBJECTIVES, "6"},
                      RejectedCount{"NoObjective", IDC_EDIT_OBJECTIVES, "0"},
                      RejectedCount{"OneVariable", IDC_EDIT_VARIABLES, "1"},
                      RejectedCount{"ThirtyOneVariables", IDC_EDIT_VARIABLES, "31"},
                      RejectedCount{"NoConstraint", IDC_EDIT_CONSTRAINTS, "0"},
                      RejectedCount{"ThirtyOneConstraints", IDC_EDIT_CONSTRAINTS, "31"},
                      RejectedCount{"BeyondAnInteger", IDC_EDIT_CONSTRAINTS, "99999999999"}),
    [](const ::testing::TestParamInfo<RejectedCount>& info) { return std::string(info.param.name); });

class CountChangeTest : public InputDialogTest {};

TEST_F(CountChangeTest, TheValueTypedNextGoesToTheElementTheListsName)
{
    open();
    clickEntry(IDC_LIST_OBJECTIVE, 1);
    clickEntry(IDC_LIST_COST, 2);
    // The lists stand on objective 2 and C3 at this point. The new count puts the cost list back
    // on C1 but leaves the objective, so the 7 typed next belongs in C(1, 0) and not in C(1, 2).
    typeInto(IDC_EDIT_VARIABLES, "4");
    pressTab();
    EXPECT_EQ(selected(IDC_LIST_COST), 0);
    typeInto(IDC_EDIT_COST, "7");
    pressTab();
    EXPECT_EQ(dialog.m_matC(1, 0), 7.0);
    EXPECT_EQ(dialog.m_matC(1, 2), 0.0);

    clickEntry(IDC_LIST_CONSTRAINT, 2);
    typeInto(IDC_EDIT_CONSTRAINTS, "4");
    pressTab();
    EXPECT_EQ(selected(IDC_LIST_CONSTRAINT), 0);
    // The right-hand-side list has a selection of its own, and it must go back as well, or the 9
    // would land in row 2 while the constraint list names row 0.
    EXPECT_EQ(selected(IDC_LIST_RHS), 0);
    typeInto(IDC_EDIT_RHS, "9");
    pressTab();
    EXPECT_EQ(dialog.m_matB(0, 0), 9.0);
    EXPECT_EQ(dialog.m_matB(2, 0), 0.0);
}

// After a count change the lists stand on their first entries; the prompts,
// the edits and the sense and relation lists follow them, so that what is
// typed next lands where the prompt says.
TEST_F(CountChangeTest, PromptsEditsSenseAndRelationFollowTheListsAfterACountChange)
{
    // The values are planted before open(1), which shows the held problem, so the edits and lists
    // display them from the start. Objective 2 and constraint 1 get different numbers so that a
    // wrong row shows.
    dialog.SetNewProblem();
    dialog.m_matC(1, 0) = 2;
    dialog.m_matC(1, 1) = -1;
    dialog.m_matA(0, 0) = 4;
    dialog.m_matB(0, 0) = 6;
    dialog.m_matD(0, 0) = 1;
    dialog.m_nSense[0] = 1;
    dialog.m_nRelation[0] = 2;
    dialog.m_nRelation[2] = 1;
    open(1);

    clickEntry(IDC_LIST_OBJECTIVE, 1);
    clickEntry(IDC_LIST_COST, 1);
    ASSERT_EQ(edit(IDC_EDIT_COST)->text(), QStringLiteral("-1"));
    typeInto(IDC_EDIT_VARIABLES, "4");
    pressTab();
    EXPECT_EQ(label(IDC_STATIC_COST), QStringLiteral("第2个目标方程的X 1对应的价值系数C21:"));
    EXPECT_EQ(edit(IDC_EDIT_COST)->text(), QStringLiteral("2"));
    EXPECT_EQ(selected(IDC_LIST_SENSE), 0); // objective 2 is min

    clickEntry(IDC_LIST_CONSTRAINT, 2);
    ASSERT_EQ(selected(IDC_LIST_RELATION), 1);
    // The chosen constraint, index 2, is itself removed by this count. Everything shown has to
    // fall back to the first constraint, including its relation 2 in place of the removed one's 1.
    typeInto(IDC_EDIT_CONSTRAINTS, "2");
    pressTab();
    EXPECT_EQ(label(IDC_STATIC_TECH), QStringLiteral("第1个约束方程的X 1对应的技术系数A11:"));
    EXPECT_EQ(label(IDC_STATIC_RHS), QStringLiteral("第1个约束方程对应的右端项B1:"));
    EXPECT_EQ(label(IDC_STATIC_STRETCH), QStringLiteral("第1个约束方程对应的伸缩变量D1:"));
    EXPECT_EQ(edit(IDC_EDIT_TECH)->text(), QStringLiteral("4"));
    EXPECT_EQ(edit(IDC_EDIT_RHS)->text(), QStringLiteral("6"));
    EXPECT_EQ(edit(IDC_EDIT_STRETCH)->text(), QStringLiteral("1"));
    EXPECT_EQ(selected(IDC_LIST_RELATION), 2); // constraint 1's "≥"

    // Objective 2 survives this count, yet the list still returns to the first entry, and the
    // sense list must move from min to max with it.
    typeInto(IDC_EDIT_OBJECTIVES, "2");
    pressTab();
    EXPECT_EQ(selected(IDC_LIST_OBJECTIVE), 0);
    EXPECT_EQ(selected(IDC_LIST_SENSE), 1); // objective 1's "max"
    clickEntry(IDC_LIST_SENSE, 0);
    EXPECT_EQ(dialog.m_nSense[0], 0) << "the sense chosen belongs to the objective the list shows";
    EXPECT_EQ(dialog.m_nSense[1], 0);

    clickButton(IDC_RADIO_WEIGHT);
    clickEntry(IDC_LIST_WEIGHT, 1);
    typeInto(IDC_EDIT_WEIGHT, "0.5");
    pressTab();
    // The weight list stood on W2 with 0.5. After the change the edit must show W1's own 0, and
    // the 0.25 typed next must go to W1 without touching the 0.5.
    typeInto(IDC_EDIT_OBJECTIVES, "3");
    pressTab();
    EXPECT_EQ(label(IDC_STATIC_WEIGHT), QStringLiteral("加权系数W1 :"));
    EXPECT_EQ(edit(IDC_EDIT_WEIGHT)->text(), QStringLiteral("0"));
    typeInto(IDC_EDIT_WEIGHT, "0.25");
    pressTab();
    EXPECT_EQ(dialog.m_matW(0, 0), 0.25);
    EXPECT_EQ(dialog.m_matW(1, 0), 0.5);
}

TEST_F(CountChangeTest, AnUnchangedTechnicalCoefficientRefreshesNothing)
{
    open();
    dialog.m_matA(0, 1) = 2.5;
    clickEntry(IDC_LIST_TECH, 1);
    ASSERT_EQ(focused(), edit(IDC_EDIT_TECH));
    // The address of the first item serves as the mark: refilling the list would put another item
    // there.
    QListWidgetItem* before = list(IDC_LIST_CONSTRAINT_SET)->item(0);
    pressTab();
    EXPECT_EQ(list(IDC_LIST_CONSTRAINT_SET)->item(0), before); // not rebuilt
    EXPECT_EQ(dialog.m_matA(0, 1), 2.5);
}

// A count lowered and raised again: the places that were given up come back
// as 0, the others keep their values.
TEST_F(CountChangeTest, ACountLoweredAndRaisedAgainKeepsTheCommonPart)
{
    open();
    dialog.m_matA(0, 1) = 1;
    dialog.m_matA(2, 2) = 3;
    dialog.m_matB(2, 0) = 7;
    // Going down to two constraints gives up row 2, so A(2, 2) and B(2, 0) have no place to return
    // from, while A(0, 1) is in a row that stays.
    typeInto(IDC_EDIT_CONSTRAINTS, "2");
    pressTab();
    typeInto(IDC_EDIT_CONSTRAINTS, "3");
    pressTab();
    EXPECT_EQ(dialog.m_matA(0, 1), 1.0);
    EXPECT_EQ(dialog.m_matA(2, 2), 0.0);
    EXPECT_EQ(dialog.m_matB(2, 0), 0.0);
}

struct EnterCase {
    const char* name;
    int editId;
    const char* text;
    int nextEditId; // where Tab would go
};

void PrintTo(const EnterCase& c, std::ostream* out) { *out << c.name; }

class EnterInCountTest : public InputDialogTest, public ::testing::WithParamInterface<EnterCase> {};

// Enter commits the count and moves on as Tab does; it does not press 计算.
TEST_P(EnterInCountTest, CommitsTheCountAndMovesToTheNextEdit)
{
    const EnterCase& c = GetParam();
    open();
    dialog.m_matC(0, 0) = 5;
    dialog.m_matA(0, 0) = 6;
    typeInto(c.editId, QString::fromLatin1(c.text));
    drive::key(focused(), Qt::Key_Return);
    // GetModalResult() gives -1 as long as neither OK nor Cancel has ended the dialog.
    EXPECT_EQ(dialog.GetModalResult(), -1) << "the dialog stays open";
    EXPECT_TRUE(dialog.window()->isVisible());
    EXPECT_EQ(focused(), edit(c.nextEditId));
    EXPECT_TRUE(prompts().isEmpty());
    // The sum serves all three cases with one line, since each raises a single count from 3 to 4
    // and so must reach 10.
    EXPECT_EQ(dialog.m_nObjCount + dialog.m_nVarCount + dialog.m_nConCount, 3 + 3 + 3 + 1);
    EXPECT_EQ(dialog.m_matC(0, 0), 5.0);
    EXPECT_EQ(dialog.m_matA(0, 0), 6.0);
    // The keypad's Enter too.
    typeInto(c.editId, QStringLiteral("3"));
    // Qt reports the keypad's Enter as Key_Enter, a different code from Key_Return, so a handler
    // that knew only one of them would fail here. The count goes back from 4 to 3.
    drive::key(focused(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(focused(), edit(c.nextEditId));
    EXPECT_EQ(dialog.m_nObjCount + dialog.m_nVarCount + dialog.m_nConCount, 3 + 3 + 3);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, EnterInCountTest,
    ::testing::Values(EnterCase{"Objectives", IDC_EDIT_OBJECTIVES, "4", IDC_EDIT_VARIABLES},
                      EnterCase{"Variables", IDC_EDIT_VARIABLES, "4", IDC_EDIT_COST},
                      EnterCase{"Constraints", IDC_EDIT_CONSTRAINTS, "4", IDC_EDIT_TECH}),
    [](const ::testing::TestParamInfo<EnterCase>& info) { return std::string(info.param.name); });

TEST_F(CountChangeTest, EnterInAValueEditStillPressesOk)
{
    open();
    typeInto(IDC_EDIT_COST, "2");
    // The focus is still in the edit, so the 2 has to be stored on the way to OK, without a Tab
    // before it.
    drive::key(focused(), Qt::Key_Return);
    EXPECT_EQ(dialog.GetModalResult(), platform::IDOK);
    EXPECT_EQ(dialog.m_matC(0, 0), 2.0);
}

// Nothing typed into the count edit that has the focus: Enter presses 计算.
TEST_F(CountChangeTest, EnterInAnUntouchedCountEditPressesOk)
{
    open(); // the focus starts in the objectives edit
    ASSERT_EQ(focused(), edit(IDC_EDIT_OBJECTIVES));
    drive::key(focused(), Qt::Key_Return);
    EXPECT_EQ(dialog.GetModalResult(), platform::IDOK);
}

} // namespace
} // namespace vadro::tests

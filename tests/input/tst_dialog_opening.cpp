// Opening dialog 130 on a new problem and on a problem the record holds.
#include "tst_dialog_fixture.h"

#include <QRadioButton>

#include <string>

namespace vadro::tests {
namespace {

// Tests fill the members of `dialog` first and call open() last: open() sets m_bHasData from its
// argument and then builds the window, so its lists and edits show what the members held at that
// moment.
class DialogOpeningTest : public InputDialogTest {
protected:
    // The cast result is dereferenced unchecked, so `id` must name a radio button of an open
    // dialog.
    bool checked(int id) const { return qobject_cast<QRadioButton*>(dialog.GetDlgItem(id))->isChecked(); }

    // A held problem of k objectives, n variables and m constraints with
    // recognisable first elements.
    void holdProblem(int k, int n, int m)
    {
        // Comes first, so that it cannot undo the counts, sizes and values set below.
        dialog.SetNewProblem();
        dialog.m_nObjCount = k;
        dialog.m_nVarCount = n;
        dialog.m_nConCount = m;
        // The shapes must follow the counts: holdProblem(2, 5, 4) gives a 2 x 5 C, a 4 x 5 A and 4
        // x 1 B and D. Each count has to be at least 1, since element (0, 0) of every matrix is
        // written next. The weights and stretch coefficients are left to the tests that need them.
        dialog.m_matC.SetSize(k, n);
        dialog.m_matA.SetSize(m, n);
        dialog.m_matB.SetSize(m, 1);
        dialog.m_matD.SetSize(m, 1);
        dialog.m_matC(0, 0) = 2.5;
        dialog.m_matA(0, 0) = -1;
        dialog.m_matB(0, 0) = 1e12;
        dialog.m_matD(0, 0) = 0.125;
    }
};

TEST_F(DialogOpeningTest, NewProblem)
{
    // Leftovers that opening with 0 must not show: the mode has to come out as 3 and the count
    // edit as "3", not "5".
    dialog.m_nMode = 1;
    dialog.m_nObjectives = 5;
    open(0);
    EXPECT_EQ(edit(IDC_EDIT_OBJECTIVES)->text(), "3");
    EXPECT_EQ(edit(IDC_EDIT_VARIABLES)->text(), "3");
    EXPECT_EQ(edit(IDC_EDIT_CONSTRAINTS)->text(), "3");
    for (int id : {IDC_EDIT_COST, IDC_EDIT_TECH, IDC_EDIT_RHS, IDC_EDIT_STRETCH, IDC_EDIT_WEIGHT,
                   IDC_EDIT_OBJ_STRETCH})
        EXPECT_EQ(edit(id)->text(), "0") << id;
    EXPECT_EQ(entries(IDC_LIST_OBJECTIVE), numbered(QStringLiteral("目标Z"), 3));
    EXPECT_EQ(entries(IDC_LIST_COST), numbered("C", 3));
    EXPECT_EQ(entries(IDC_LIST_TECH), numbered("A", 3));
    EXPECT_EQ(entries(IDC_LIST_CONSTRAINT), numbered(QStringLiteral("方程"), 3));
    EXPECT_EQ(entries(IDC_LIST_RHS), numbered("B", 3));
    EXPECT_EQ(entries(IDC_LIST_STRETCH), numbered("D", 3));
    // The row is also the stored value: row 1 of the senses is m_nSense 1 (max), and row 2 of the
    // relations is m_nRelation 2 (≥).
    EXPECT_EQ(entries(IDC_LIST_SENSE), QStringList({"min", "max"}));
    EXPECT_EQ(entries(IDC_LIST_RELATION), QStringList({"≤", "≈", "≥"}));
    for (int id : {IDC_LIST_SENSE, IDC_LIST_OBJECTIVE, IDC_LIST_COST, IDC_LIST_TECH, IDC_LIST_RELATION,
                   IDC_LIST_CONSTRAINT, IDC_LIST_RHS, IDC_LIST_STRETCH})
        EXPECT_EQ(selected(id), 0) << id;
    EXPECT_TRUE(checked(IDC_RADIO_DEFAULT));
    EXPECT_FALSE(checked(IDC_RADIO_WEIGHT));
    EXPECT_EQ(dialog.m_nMode, 3);
    EXPECT_EQ(label(IDC_STATIC_NONNEGATIVE), QStringLiteral("X1,X2,X3 ≥ 0"));
    EXPECT_EQ(label(IDC_STATIC_COST), QStringLiteral("第1个目标方程的X 1对应的价值系数C11:"));
    EXPECT_EQ(label(IDC_STATIC_WEIGHT), QStringLiteral("加权系数W1:"));
    // "min" is followed by two blanks, whereas a maximised objective reads "max F1(x)" with one.
    EXPECT_EQ(entries(IDC_LIST_OBJECTIVE_SET),
              QStringList({"min  F1(x) = 0.0000*x1 + 0.0000*x2 + 0.0000*x3",
                           "min  F2(x) = 0.0000*x1 + 0.0000*x2 + 0.0000*x3",
                           "min  F3(x) = 0.0000*x1 + 0.0000*x2 + 0.0000*x3"}));
    ASSERT_EQ(entries(IDC_LIST_CONSTRAINT_SET).size(), 3);
    for (const QString& line : entries(IDC_LIST_CONSTRAINT_SET))
        EXPECT_TRUE(line.endsWith(QStringLiteral("≤0.00~0.00"))) << line.toStdString();
    // These three lists belong to modes 1 and 2, so in mode 3 they hold nothing.
    EXPECT_TRUE(entries(IDC_LIST_WEIGHT).isEmpty());
    EXPECT_TRUE(entries(IDC_LIST_OBJ_STRETCH).isEmpty());
    EXPECT_TRUE(entries(IDC_LIST_PARAM).isEmpty());
    EXPECT_EQ(dialog.m_matC.GetRows(), 3u);
    EXPECT_EQ(dialog.m_matA.GetCols(), 3u);
    EXPECT_EQ(focused(), edit(IDC_EDIT_OBJECTIVES));
}

TEST_F(DialogOpeningTest, HeldProblemShowsItsCountsAndFirstElements)
{
    holdProblem(2, 5, 4);
    // Valid positions in a problem of 2 objectives and 4 constraints, but not the first ones, so
    // the test can tell a reset to 0 from a value left alone. The 7 and 0.5 below must likewise
    // give way to "0" in their edits.
    dialog.m_nCurObjective = 1;
    dialog.m_nCurConstraint = 3;
    dialog.m_dObjStretch = 7;
    dialog.m_dWeight = 0.5;
    open(1);
    EXPECT_EQ(edit(IDC_EDIT_OBJECTIVES)->text(), "2");
    EXPECT_EQ(edit(IDC_EDIT_VARIABLES)->text(), "5");
    EXPECT_EQ(edit(IDC_EDIT_CONSTRAINTS)->text(), "4");
    EXPECT_EQ(edit(IDC_EDIT_COST)->text(), "2.5");
    EXPECT_EQ(edit(IDC_EDIT_TECH)->text(), "-1");
    // 1e12 has to appear with all its digits, not in exponent form.
    EXPECT_EQ(edit(IDC_EDIT_RHS)->text(), "1000000000000");
    EXPECT_EQ(edit(IDC_EDIT_STRETCH)->text(), "0.125");
    EXPECT_EQ(edit(IDC_EDIT_WEIGHT)->text(), "0");
    EXPECT_EQ(edit(IDC_EDIT_OBJ_STRETCH)->text(), "0");
    EXPECT_EQ(entries(IDC_LIST_COST), numbered("C", 5));
    EXPECT_EQ(entries(IDC_LIST_CONSTRAINT), numbered(QStringLiteral("方程"), 4));
    EXPECT_EQ(label(IDC_STATIC_NONNEGATIVE), QStringLiteral("X1,X2,X3,X4,X5 ≥ 0"));
    // The lists open on the first objective and constraint, and the entry
    // state names them, so that a sense or relation chosen next is theirs.
    EXPECT_EQ(selected(IDC_LIST_OBJECTIVE), 0);
    EXPECT_EQ(dialog.m_nCurObjective, 0);
    EXPECT_EQ(dialog.m_nCurConstraint, 0);
    // Row 1 is ≈. Had the current constraint stayed at 3, this click would have changed
    // m_nRelation[3] instead of m_nRelation[0]. It must also leave the held right-hand side as it
    // was.
    clickEntry(IDC_LIST_RELATION, 1);
    EXPECT_EQ(dialog.m_nRelation[0], 1);
    EXPECT_EQ(dialog.m_nRelation[3], 0);
    EXPECT_EQ(dialog.m_matB(0, 0), 1e12);
}

// The choosers show the sense and the relation of the first objective and
// constraint, which the lists select.
TEST_F(DialogOpeningTest, HeldProblemShowsTheFirstSenseAndRelation)
{
    holdProblem(3, 3, 3);
    // Both values differ from 0, so a chooser merely left on its first row would fail the test.
    dialog.m_nSense[0] = 1;
    dialog.m_nRelation[0] = 2;
    dialog.m_nMode = 3;
    open(1);
    EXPECT_EQ(selected(IDC_LIST_SENSE), 1);
    EXPECT_EQ(selected(IDC_LIST_RELATION), 2);
    EXPECT_EQ(dialog.m_nRelation[0], 2);
    EXPECT_TRUE(entries(IDC_LIST_OBJECTIVE_SET).first().startsWith("max F1(x) = 2.5000*x1"));
    // The range runs from B - D to B: 1e12 - 0.125 = 999999999999.875, shown with two decimals as
    // 999999999999.88.
    EXPECT_TRUE(entries(IDC_LIST_CONSTRAINT_SET).first().endsWith(QStringLiteral("≥999999999999.88~1000000000000.00")));
}

// One mode with the radio button that must be checked, the lines expected in the parameter list
// and the texts of the two edits. A null entry in `params` stands for no line.
struct HeldModeCase {
    const char* name;
    int mode;
    int radio;
    const char* params[2];
    const char* weightText;
    const char* stretchText;
};

// GoogleTest finds this overload by argument type and prints the case's name instead of its raw
// bytes.
void PrintTo(const HeldModeCase& c, std::ostream* out) { *out << c.name; }

class HeldModeTest : public DialogOpeningTest, public ::testing::WithParamInterface<HeldModeCase> {};

// A held problem opens in its own combination mode with its values listed,
// so that 计算 at once solves exactly the problem held.
TEST_P(HeldModeTest, OpensInItsOwnModeWithItsValues)
{
    const HeldModeCase& c = GetParam();
    holdProblem(2, 3, 3);
    dialog.m_matB(0, 0) = 10; // within the edit's range, so that OK passes
    dialog.m_nMode = c.mode;
    // Both sets are filled whatever the mode, so that the checks after OK also cover the set which
    // the mode does not use. Each has two rows, one per objective held.
    dialog.m_matW.SetSize(2, 1);
    dialog.m_matW(0, 0) = 0.25;
    dialog.m_matW(1, 0) = 0.75;
    dialog.m_matOD.SetSize(2, 1);
    dialog.m_matOD(0, 0) = 3;
    dialog.m_matOD(1, 0) = -1;
    open(1);
    EXPECT_EQ(dialog.m_nMode, c.mode);
    EXPECT_TRUE(checked(c.radio));
    QStringList params;
    for (const char* line : c.params)
        if (line)
            params << QString::fromUtf8(line);
    EXPECT_EQ(entries(IDC_LIST_PARAM), params);
    EXPECT_EQ(entries(IDC_LIST_WEIGHT), c.mode == 1 ? numbered("W", 2) : QStringList());
    EXPECT_EQ(entries(IDC_LIST_OBJ_STRETCH), c.mode == 2 ? numbered("OD", 2) : QStringList());
    // The edit of the mode in use shows the first element, 0.25 or 3; the other edit shows "0"
    // although its matrix holds values.
    EXPECT_EQ(edit(IDC_EDIT_WEIGHT)->text(), QString::fromUtf8(c.weightText));
    EXPECT_EQ(edit(IDC_EDIT_OBJ_STRETCH)->text(), QString::fromUtf8(c.stretchText));
    EXPECT_EQ(edit(IDC_EDIT_WEIGHT)->isEnabled(), c.mode == 1);
    EXPECT_EQ(edit(IDC_EDIT_OBJ_STRETCH)->isEnabled(), c.mode == 2);
    // OK at once: the problem and both modes' values as they were.
    clickButton(1);
    EXPECT_EQ(dialog.GetModalResult(), platform::IDOK);
    EXPECT_EQ(dialog.m_nMode, c.mode);
    // Exact comparison is sound here: 0.25, 0.75, 3 and -1 have exact binary forms, so even a trip
    // through an edit's text would not change them.
    EXPECT_EQ(dialog.m_matW(0, 0), 0.25);
    EXPECT_EQ(dialog.m_matW(1, 0), 0.75);
    EXPECT_EQ(dialog.m_matOD(0, 0), 3.0);
    EXPECT_EQ(dialog.m_matOD(1, 0), -1.0);
}

// The blanks and semicolons at the line ends are part of the expected text, and they differ
// between the two modes. The names become part of the test names, so they may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Modes, HeldModeTest,
    ::testing::Values(HeldModeCase{"Weights", 1, IDC_RADIO_WEIGHT, {"W1=0.250000 ; ", "W2=0.750000 ; "}, "0.25", "0"},
                      HeldModeCase{"StretchCoefficients", 2, IDC_RADIO_OBJ_STRETCH,
                                   {"OBJD1=3.000000 ;", "OBJD2=-1.000000 ;"}, "0", "3"},
                      HeldModeCase{"Default", 3, IDC_RADIO_DEFAULT, {nullptr, nullptr}, "0", "0"}),
    [](const ::testing::TestParamInfo<HeldModeCase>& info) { return std::string(info.param.name); });

TEST_F(DialogOpeningTest, ANewProblemOpensInTheDefaultModeWhateverTheRecordHeld)
{
    // Mode 1 would be kept if the dialog were opened with 1, as HeldModeTest shows; with 0 it must
    // be dropped.
    dialog.m_nMode = 1;
    dialog.m_matW(0, 0) = 0.5;
    open(0);
    EXPECT_EQ(dialog.m_nMode, 3);
    EXPECT_TRUE(checked(IDC_RADIO_DEFAULT));
    EXPECT_TRUE(entries(IDC_LIST_PARAM).isEmpty());
    EXPECT_FALSE(edit(IDC_EDIT_WEIGHT)->isEnabled());
}

struct NonNegativityCase {
    int variables;
    const char* text;
};

void PrintTo(const NonNegativityCase& c, std::ostream* out)
{
    *out << c.variables << " variables";
}

class NonNegativityLabelTest : public DialogOpeningTest,
                               public ::testing::WithParamInterface<NonNegativityCase> {};

TEST_P(NonNegativityLabelTest, BreaksAfterVariableTwenty)
{
    // One objective and one constraint are the least holdProblem can take; only the number of
    // variables matters to the label.
    holdProblem(1, GetParam().variables, 1);
    open(1);
    EXPECT_EQ(label(IDC_STATIC_NONNEGATIVE), QString::fromUtf8(GetParam().text));
}

// 20 and 21 lie on either side of the break: twenty names still share a line with "≥ 0", and the
// twenty-first starts a new one, leaving its comma at the end of the first.
INSTANTIATE_TEST_SUITE_P(
    Variables, NonNegativityLabelTest,
    ::testing::Values(
        NonNegativityCase{2, "X1,X2 ≥ 0"},
        NonNegativityCase{20, "X1,X2,X3,X4,X5,X6,X7,X8,X9,X10,X11,X12,X13,X14,X15,X16,X17,X18,X19,X20 ≥ 0"},
        NonNegativityCase{21, "X1,X2,X3,X4,X5,X6,X7,X8,X9,X10,X11,X12,X13,X14,X15,X16,X17,X18,X19,X20,\nX21 ≥ 0"},
        NonNegativityCase{25, "X1,X2,X3,X4,X5,X6,X7,X8,X9,X10,X11,X12,X13,X14,X15,X16,X17,X18,X19,X20,\n"
                              "X21,X22,X23,X24,X25 ≥ 0"}));

TEST_F(DialogOpeningTest, EveryRunBuildsTheWindowAfreshAndTheRecordPersists)
{
    int runs = 0;
    // DoModal calls this in place of a user, once per run, and it ends the run itself by clicking
    // a button.
    platform::CDialog::setModalDriverForTests([&](platform::CDialog& d) {
        ++runs;
        ASSERT_TRUE(drive::waitForWindowActive(d.window()));
        auto& dlg = static_cast<CDlgMatrixInput&>(d);
        // The first run starts a new problem with 3 objectives; the second must list the 2 entered
        // in the first.
        EXPECT_EQ(dlg.m_listObjective.GetCount(), runs == 1 ? 3 : 2);
        // The click gives the edit the focus and Ctrl+A selects its "3", so the typed "2" replaces
        // it rather than being added to it.
        if (runs == 1) {
            drive::click(d.GetDlgItem(IDC_EDIT_OBJECTIVES));
            drive::key(d.window(), Qt::Key_A, Qt::ControlModifier);
            drive::type(d.window(), "2");
        }
        // Run 1 closes with OK, which stores the count; run 2 closes with Cancel.
        drive::click(d.GetDlgItem(runs == 1 ? 1 : 2));
    });
    dialog.m_bHasData = 0;
    EXPECT_EQ(dialog.DoModal(), platform::IDOK);
    // The window is gone after DoModal, while the object keeps the entered count for the next run.
    EXPECT_EQ(dialog.window(), nullptr);
    EXPECT_EQ(dialog.m_nObjCount, 2);
    dialog.m_bHasData = 1;
    EXPECT_EQ(dialog.DoModal(), platform::IDCANCEL);
    // The driver above refers to the local `runs`, so it must not be called once this test has
    // returned.
    vadro::testing::CancelEveryModalDialog();
    EXPECT_EQ(runs, 2);
}

TEST_F(DialogOpeningTest, AWindowTakenDownWithItsOwnerLeavesTheObjectSound)
{
    // On the heap, so that it can be deleted while the dialog object is still alive.
    auto* owner = new QWidget;
    {
        // The inner scope makes the destructor run inside the test, when the window has already
        // been deleted; reaching SUCCEED() shows that it coped.
        CDlgMatrixInput owned(owner);
        ASSERT_TRUE(owned.Create());
        delete owner; // takes the dialog's window with it
        // Qt deletes child widgets with their parent, so the object must report no window and no
        // controls instead of handing out dangling pointers.
        EXPECT_EQ(owned.window(), nullptr);
        EXPECT_EQ(owned.GetDlgItem(IDC_EDIT_COST), nullptr);
    }
    SUCCEED();
}

} // namespace
} // namespace vadro::tests

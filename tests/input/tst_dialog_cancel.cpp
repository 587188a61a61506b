// Cancel means cancel: 取消, Escape or closing the window gives the record
// back exactly as it was when the dialog opened, whatever the handlers
// stored while it was open.
#include "tst_dialog_fixture.h"

#include <sstream>
#include <string>

namespace vadro::tests {
namespace {

// Everything the problem record holds apart from the double edit mirrors.
std::string Dump(const CProblemRecord& r)
{
    std::ostringstream out;
    out << "counts " << r.m_nObjCount << ' ' << r.m_nVarCount << ' ' << r.m_nConCount << " typed "
        << r.m_nObjectives << ' ' << r.m_nVariables << ' ' << r.m_nConstraints << " mode " << r.m_nMode
        << " current " << r.m_nCurObjective << ' ' << r.m_nCurConstraint << "\nsense";
    for (int sense : r.m_nSense)
        out << ' ' << sense;
    out << "\nrelation";
    for (int relation : r.m_nRelation)
        out << ' ' << relation;
    const struct {
        const char* name;
        const CMatrix& m;
    } matrices[] = {{"C", r.m_matC}, {"A", r.m_matA}, {"B", r.m_matB},
                    {"D", r.m_matD}, {"W", r.m_matW}, {"OD", r.m_matOD}};
    for (const auto& [name, m] : matrices) {
        out << '\n' << name << ' ' << m.GetRows() << 'x' << m.GetCols() << ':';
        for (unsigned i = 0; i < m.GetRows(); ++i)
            for (unsigned j = 0; j < m.GetCols(); ++j)
                out << ' ' << m(i, j);
    }
    return out.str();
}

enum class Way { Button, Escape, CloseWindow };

struct CancelCase {
    const char* name;
    Way way;
    int hasData;
};

void PrintTo(const CancelCase& c, std::ostream* out) { *out << c.name; }

class CancelTest : public InputDialogTest, public ::testing::WithParamInterface<CancelCase> {
protected:
    // A held problem in weights mode: 2 objectives, 3 variables, 2 constraints.
    void holdProblem()
    {
        dialog.SetNewProblem();
        dialog.m_nObjCount = 2;
        dialog.m_nConCount = 2;
        dialog.m_matC.SetSize(2, 3);
        dialog.m_matA.SetSize(2, 3);
        dialog.m_matB.SetSize(2, 1);
        dialog.m_matD.SetSize(2, 1);
        for (unsigned j = 0; j < 3; ++j) {
            dialog.m_matC(0, j) = 3 - j;
            dialog.m_matA(1, j) = 2 - j;
        }
        dialog.m_matB(0, 0) = 10;
        dialog.m_matD(0, 0) = 2;
        dialog.m_nSense[0] = 1;
        dialog.m_nRelation[1] = 2;
        dialog.m_nMode = 1;
        dialog.m_matW.SetSize(2, 1);
        dialog.m_matW(0, 0) = 0.25;
        dialog.m_matW(1, 0) = 0.75;
        dialog.m_matOD.SetSize(2, 1);
        dialog.m_matOD(1, 0) = 4;
        dialog.m_nCurObjective = 1;
    }

    void cancel(Way way)
    {
        switch (way) {
        case Way::Button: clickButton(2); break;
        case Way::Escape: drive::key(focused(), Qt::Key_Escape); break;
        case Way::CloseWindow: dialog.window()->close(); break;
        }
    }
};

TEST_P(CancelTest, GivesBackTheRecordAsItWasOpened)
{
    const CancelCase& c = GetParam();
    if (c.hasData)
        holdProblem();
    const std::string before = Dump(dialog);
    open(c.hasData);
    // Every kind of change the handlers store.
    typeInto(IDC_EDIT_CONSTRAINTS, "3");
    pressTab();
    clickEntry(IDC_LIST_CONSTRAINT, 2);
    typeHere("7");
    clickEntry(IDC_LIST_RELATION, 1);
    typeInto(IDC_EDIT_COST, "9");
    clickEntry(IDC_LIST_SENSE, 0);
    typeInto(IDC_EDIT_OBJECTIVES, "3");
    pressTab();
    typeInto(IDC_EDIT_VARIABLES, "4");
    pressTab();
    clickButton(IDC_RADIO_OBJ_STRETCH);
    typeInto(IDC_EDIT_OBJ_STRETCH, "5");
    clickButton(IDC_RADIO_WEIGHT);
    typeInto(IDC_EDIT_WEIGHT, "1");
    clickEntry(IDC_LIST_RHS, 1);
    typeHere("6");
    ASSERT_NE(Dump(dialog), before);
    ASSERT_TRUE(prompts().isEmpty());

    cancel(c.way);

    EXPECT_EQ(dialog.GetModalResult(), platform::IDCANCEL);
    EXPECT_EQ(Dump(dialog), before);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, CancelTest,
    ::testing::Values(CancelCase{"NewProblemButton", Way::Button, 0},
                      CancelCase{"HeldProblemButton", Way::Button, 1},
                      CancelCase{"HeldProblemEscape", Way::Escape, 1},
                      CancelCase{"HeldProblemClosedWindow", Way::CloseWindow, 1}),
    [](const ::testing::TestParamInfo<CancelCase>& info) { return std::string(info.param.name); });

// Cancel validates nothing: a count left out of range, its prompt answered,
// does not prompt again when the dialog is cancelled.
TEST_P(CancelTest, WorksWhileACountStandsOutOfRange)
{
    const CancelCase& c = GetParam();
    if (c.hasData)
        holdProblem();
    const std::string before = Dump(dialog);
    open(c.hasData);
    typeInto(IDC_EDIT_OBJECTIVES, "6");
    pressTab();
    ASSERT_EQ(prompts().size(), 1);
    ASSERT_EQ(focused(), edit(IDC_EDIT_OBJECTIVES));

    cancel(c.way);

    EXPECT_TRUE(prompts().isEmpty());
    EXPECT_EQ(dialog.GetModalResult(), platform::IDCANCEL);
    EXPECT_EQ(Dump(dialog), before);
}

// Another window taken active and the dialog again (as a window manager may
// do around a click) is no focus move inside the dialog: no prompt comes.
TEST_F(CancelTest, AnotherActiveWindowDoesNotPromptForAnOutOfRangeCount)
{
    open();
    typeInto(IDC_EDIT_OBJECTIVES, "6");
    pressTab();
    ASSERT_EQ(prompts().size(), 1);
    ASSERT_EQ(focused(), edit(IDC_EDIT_OBJECTIVES));
    {
        QWidget other;
        other.show();
        other.activateWindow();
        ASSERT_TRUE(drive::waitForWindowActive(&other));
        activate(dialog);
    }
    EXPECT_TRUE(prompts().isEmpty());
    EXPECT_EQ(focused(), edit(IDC_EDIT_OBJECTIVES));
    cancel(Way::Button);
    EXPECT_TRUE(prompts().isEmpty());
    EXPECT_EQ(dialog.GetModalResult(), platform::IDCANCEL);
}

// OK keeps what was entered; the next Cancel goes back to that, not further.
TEST_F(CancelTest, CancelAfterAnAcceptedRunGoesBackToTheAcceptedProblem)
{
    holdProblem();
    open(1);
    typeInto(IDC_EDIT_CONSTRAINTS, "3");
    clickButton(1);
    ASSERT_EQ(dialog.GetModalResult(), platform::IDOK);
    dialog.DestroyWindow();
    const std::string accepted = Dump(dialog);

    open(1);
    typeInto(IDC_EDIT_CONSTRAINTS, "1");
    pressTab();
    cancel(Way::Button);
    EXPECT_EQ(Dump(dialog), accepted);
    EXPECT_EQ(dialog.m_nConCount, 3);
}

} // namespace
} // namespace vadro::tests

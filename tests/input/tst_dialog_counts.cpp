// The three count edits of dialog 130: counts accepted at their limits
// resize exactly the matrices built for them and clear what they clear; a
// rejected count leaves the record as it was; after a change the value typed
// next goes to the element the lists name.
#include "tst_dialog_fixture.h"

#include "solver/Alert.h"

#include <string>
#include <vector>

namespace vadro::tests {
namespace {

using vadro::AlertHandler;
using vadro::SetAlertHandler;

struct Shape {
    unsigned rows, cols;
    bool operator==(const Shape&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shape& s) { return out << s.rows << "x" << s.cols; }

Shape shapeOf(const CMatrix& m) { return {m.GetRows(), m.GetCols()}; }

bool allZero(const CMatrix& m)
{
    for (unsigned i = 0; i < m.GetRows(); ++i)
        for (unsigned j = 0; j < m.GetCols(); ++j)
            if (m(i, j) != 0.0)
                return false;
    return true;
}

enum class Mode { Default, Weights, Stretch };

struct AcceptedCount {
    const char* name;
    int editId;
    const char* text;
    Mode mode;
    int k, n, m; // the committed counts afterwards
    bool clearsC, clearsA, clearsBD, clearsModeValues;
};

void PrintTo(const AcceptedCount& c, std::ostream* out) { *out << c.name; }

class AcceptedCountTest : public InputDialogTest, public ::testing::WithParamInterface<AcceptedCount> {
protected:
    // Every element 1, so that a cleared matrix shows.
    void fillEverything()
    {
        for (CMatrix* matrix : {&dialog.m_matC, &dialog.m_matA, &dialog.m_matB, &dialog.m_matD, &dialog.m_matW,
                                &dialog.m_matOD})
            for (unsigned i = 0; i < matrix->GetRows(); ++i)
                for (unsigned j = 0; j < matrix->GetCols(); ++j)
                    (*matrix)(i, j) = 1.0;
    }
};

TEST_P(AcceptedCountTest, CommitsTheCountAndShapesEveryMatrix)
{
    const AcceptedCount& c = GetParam();
    open();
    if (c.mode == Mode::Weights)
        clickButton(IDC_RADIO_WEIGHT);
    if (c.mode == Mode::Stretch)
        clickButton(IDC_RADIO_OBJ_STRETCH);
    fillEverything();
    typeInto(c.editId, QString::fromLatin1(c.text));
    pressTab();
    EXPECT_TRUE(prompts().isEmpty());
    EXPECT_EQ(dialog.m_nObjCount, c.k);
    EXPECT_EQ(dialog.m_nVarCount, c.n);
    EXPECT_EQ(dialog.m_nConCount, c.m);
    const unsigned k = c.k, n = c.n, m = c.m;
    EXPECT_EQ(shapeOf(dialog.m_matC), (Shape{k, n}));
    EXPECT_EQ(shapeOf(dialog.m_matA), (Shape{m, n}));
    EXPECT_EQ(shapeOf(dialog.m_matB), (Shape{m, 1}));
    EXPECT_EQ(shapeOf(dialog.m_matD), (Shape{m, 1}));
    EXPECT_EQ(allZero(dialog.m_matC), c.clearsC);
    EXPECT_EQ(allZero(dialog.m_matA), c.clearsA);
    EXPECT_EQ(allZero(dialog.m_matB), c.clearsBD);
    EXPECT_EQ(allZero(dialog.m_matD), c.clearsBD);
    if (c.mode != Mode::Default) {
        const CMatrix& values = c.mode == Mode::Weights ? dialog.m_matW : dialog.m_matOD;
        EXPECT_EQ(shapeOf(values), (Shape{k, 1}));
        EXPECT_EQ(allZero(values), c.clearsModeValues);
        EXPECT_EQ(list(c.mode == Mode::Weights ? IDC_LIST_WEIGHT : IDC_LIST_OBJ_STRETCH)->count(), c.k);
        EXPECT_EQ(list(IDC_LIST_PARAM)->count(), c.k);
    }
    EXPECT_EQ(list(IDC_LIST_OBJECTIVE)->count(), c.k);
    EXPECT_EQ(list(IDC_LIST_COST)->count(), c.n);
    EXPECT_EQ(list(IDC_LIST_TECH)->count(), c.n);
    EXPECT_EQ(list(IDC_LIST_CONSTRAINT)->count(), c.m);
    EXPECT_EQ(list(IDC_LIST_RHS)->count(), c.m);
    EXPECT_EQ(list(IDC_LIST_STRETCH)->count(), c.m);
    EXPECT_EQ(list(IDC_LIST_OBJECTIVE_SET)->count(), c.k);
    EXPECT_EQ(list(IDC_LIST_CONSTRAINT_SET)->count(), c.m);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, AcceptedCountTest,
    ::testing::Values(
        //            name              edit                  text  mode           k  n   m   C      A      B,D    W/OD
        AcceptedCount{"OneObjective", IDC_EDIT_OBJECTIVES, "1", Mode::Weights, 1, 3, 3, true, false, false, true},
        AcceptedCount{"FiveObjectives", IDC_EDIT_OBJECTIVES, "5", Mode::Stretch, 5, 3, 3, true, false, false, true},
        AcceptedCount{"FiveObjectivesDefault", IDC_EDIT_OBJECTIVES, "5", Mode::Default, 5, 3, 3, true, false, false, false},
        AcceptedCount{"TwoVariables", IDC_EDIT_VARIABLES, "2", Mode::Default, 3, 2, 3, true, true, false, false},
        AcceptedCount{"ThirtyVariables", IDC_EDIT_VARIABLES, "30", Mode::Weights, 3, 30, 3, true, true, false, false},
        AcceptedCount{"OneConstraint", IDC_EDIT_CONSTRAINTS, "1", Mode::Default, 3, 3, 1, false, true, true, false},
        AcceptedCount{"ThirtyConstraints", IDC_EDIT_CONSTRAINTS, "30", Mode::Default, 3, 3, 30, false, true, true, false}),
    [](const ::testing::TestParamInfo<AcceptedCount>& info) { return std::string(info.param.name); });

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
    const AlertHandler previous = SetAlertHandler([&](const std::string& text) { alerts.push_back(text); });
    open();
    clickButton(IDC_RADIO_WEIGHT);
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
    EXPECT_EQ(selected(IDC_LIST_RHS), 0);
    typeInto(IDC_EDIT_RHS, "9");
    pressTab();
    EXPECT_EQ(dialog.m_matB(0, 0), 9.0);
    EXPECT_EQ(dialog.m_matB(2, 0), 0.0);
}

TEST_F(CountChangeTest, AnUnchangedTechnicalCoefficientRefreshesNothing)
{
    open();
    dialog.m_matA(0, 1) = 2.5;
    clickEntry(IDC_LIST_TECH, 1);
    ASSERT_EQ(focused(), edit(IDC_EDIT_TECH));
    QListWidgetItem* before = list(IDC_LIST_CONSTRAINT_SET)->item(0);
    pressTab();
    EXPECT_EQ(list(IDC_LIST_CONSTRAINT_SET)->item(0), before); // not rebuilt
    EXPECT_EQ(dialog.m_matA(0, 1), 2.5);
}

} // namespace
} // namespace vadro::tests

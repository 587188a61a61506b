// The input dialog under a seeded random user: counts changed up and down,
// entries chosen, values typed and left by Tab, Enter or a click, senses,
// relations and modes chosen, weights that fail their sum check, and every
// way out of the dialog. After every action the dialog is checked against a
// small model of the problem that knows nothing of the dialog's code: each
// prompt names the entry its lists select, each edit shows that entry's
// value, and the record holds what the user typed where the prompt said at
// the time. After 计算 or 取消 the kept problem is checked as well: what the
// model holds, or exactly what was kept before the command.
//
// VADRO_DIALOG_MODEL_RUNS sets the number of commands (a longer run by hand);
// VADRO_DIALOG_MODEL_SEED the first seed.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>

#include <array>
#include <cstdlib>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "input/DlgMatrixInput.h"
#include "input_driver.h"
#include "tst_ShellFixture.h"

namespace vadro::testing {
namespace {

using platform::CDialog;
using platform::MessageBox;
namespace drive = vadro::tests::drive;

// ---------------------------------------------------------------- the model

// The problem as the user built it. Resizing keeps every value that still
// has its place and gives new places 0, as a user expects of a count change.
struct ProblemModel {
    int k = 3, n = 3, m = 3, mode = 3;
    std::vector<std::vector<double>> C, A;
    std::vector<double> B, D, W, OD;
    std::array<int, kMaxObjectives> sense{};
    std::array<int, kDialogMaxConstraints> relation{};

    static ProblemModel NewProblem()
    {
        ProblemModel p;
        p.C.assign(3, std::vector<double>(3, 0.0));
        p.A = p.C;
        p.B.assign(3, 0.0);
        p.D.assign(3, 0.0);
        p.W.assign(1, 0.0);
        p.OD.assign(1, 0.0);
        return p;
    }

    static void Reshape(std::vector<std::vector<double>>& M, int rows, int cols)
    {
        M.resize(rows);
        for (auto& row : M)
            row.resize(cols, 0.0);
    }

    void SetObjectives(int count)
    {
        for (int i = k; i < count; ++i)
            sense[i] = 0;
        k = count;
        Reshape(C, k, n);
        if (mode == 1)
            W.resize(k, 0.0);
        if (mode == 2)
            OD.resize(k, 0.0);
    }

    void SetVariables(int count)
    {
        n = count;
        Reshape(C, k, n);
        Reshape(A, m, n);
    }

    void SetConstraints(int count)
    {
        for (int i = m; i < count; ++i)
            relation[i] = 0;
        m = count;
        Reshape(A, m, n);
        B.resize(m, 0.0);
        D.resize(m, 0.0);
    }

    void SetMode(int chosen)
    {
        if (chosen == mode && chosen != 3)
            return;
        mode = chosen;
        if (mode == 1)
            W.resize(k, 0.0);
        if (mode == 2)
            OD.resize(k, 0.0);
    }

    bool WeightsRefused() const
    {
        if (mode != 1)
            return false;
        double sum = 0.0;
        for (double w : W)
            sum += w;
        return sum != 1.0;
    }
};

// What the record holds, in the model's terms, for comparison in messages.
std::string Describe(const CProblemRecord& r)
{
    std::ostringstream out;
    out << "k n m " << r.m_nObjCount << ' ' << r.m_nVarCount << ' ' << r.m_nConCount << " mode " << r.m_nMode;
    auto matrix = [&](const char* name, const CMatrix& M) {
        out << ' ' << name << ' ' << M.GetRows() << 'x' << M.GetCols() << ':';
        for (unsigned i = 0; i < M.GetRows(); ++i)
            for (unsigned j = 0; j < M.GetCols(); ++j)
                out << ' ' << M(i, j);
    };
    matrix("C", r.m_matC);
    matrix("A", r.m_matA);
    matrix("B", r.m_matB);
    matrix("D", r.m_matD);
    matrix("W", r.m_matW);
    matrix("OD", r.m_matOD);
    out << " sense";
    for (int i = 0; i < r.m_nObjCount && i < kMaxObjectives; ++i)
        out << ' ' << r.m_nSense[i];
    out << " relation";
    for (int i = 0; i < r.m_nConCount && i < kDialogMaxConstraints; ++i)
        out << ' ' << r.m_nRelation[i];
    return out.str();
}

std::string Describe(const ProblemModel& p)
{
    std::ostringstream out;
    out << "k n m " << p.k << ' ' << p.n << ' ' << p.m << " mode " << p.mode;
    auto matrix = [&](const char* name, const std::vector<std::vector<double>>& M, int cols) {
        out << ' ' << name << ' ' << M.size() << 'x' << cols << ':';
        for (const auto& row : M)
            for (double v : row)
                out << ' ' << v;
    };
    auto column = [&](const char* name, const std::vector<double>& V) {
        out << ' ' << name << ' ' << V.size() << "x1:";
        for (double v : V)
            out << ' ' << v;
    };
    matrix("C", p.C, p.n);
    matrix("A", p.A, p.n);
    column("B", p.B);
    column("D", p.D);
    column("W", p.W);
    column("OD", p.OD);
    out << " sense";
    for (int i = 0; i < p.k; ++i)
        out << ' ' << p.sense[i];
    out << " relation";
    for (int i = 0; i < p.m; ++i)
        out << ' ' << p.relation[i];
    return out.str();
}

// ---------------------------------------------------------------- what the prompts name

// The entry a prompt names, read from its text alone: (row, column) counted from 0.
std::optional<std::pair<int, int>> Named(const QString& text, const char* pattern)
{
    const QRegularExpressionMatch match = QRegularExpression(QString::fromUtf8(pattern)).match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int first = match.captured(1).toInt() - 1;
    const int second = match.lastCapturedIndex() >= 2 ? match.captured(2).toInt() - 1 : 0;
    return std::make_pair(first, second);
}

struct ValueGroup {
    const char* name;
    int editId, labelId, rowListId, columnListId; // columnListId -1 for one-index values
    const char* prompt;
    int mode; // 0: every mode; 1 or 2: only in that mode
};

const ValueGroup kGroups[] = {
    {"C", IDC_EDIT_COST, IDC_STATIC_COST, IDC_LIST_OBJECTIVE, IDC_LIST_COST, "^第(\\d+)个目标方程的X (\\d+)对应的价值系数C", 0},
    {"A", IDC_EDIT_TECH, IDC_STATIC_TECH, IDC_LIST_CONSTRAINT, IDC_LIST_TECH, "^第(\\d+)个约束方程的X (\\d+)对应的技术系数A", 0},
    {"B", IDC_EDIT_RHS, IDC_STATIC_RHS, IDC_LIST_RHS, -1, "^第(\\d+)个约束方程对应的右端项B", 0},
    {"D", IDC_EDIT_STRETCH, IDC_STATIC_STRETCH, IDC_LIST_STRETCH, -1, "^第(\\d+)个约束方程对应的伸缩变量D", 0},
    {"W", IDC_EDIT_WEIGHT, IDC_STATIC_WEIGHT, IDC_LIST_WEIGHT, -1, "^加权系数W(\\d+) ?:", 1},
    {"OD", IDC_EDIT_OBJ_STRETCH, IDC_STATIC_OBJ_STRETCH, IDC_LIST_OBJ_STRETCH, -1, "^伸缩系数OD(\\d+) ?:", 2},
};

double& Element(ProblemModel& p, const ValueGroup& g, std::pair<int, int> at)
{
    const std::string name = g.name;
    if (name == "C")
        return p.C.at(at.first).at(at.second);
    if (name == "A")
        return p.A.at(at.first).at(at.second);
    if (name == "B")
        return p.B.at(at.first);
    if (name == "D")
        return p.D.at(at.first);
    if (name == "W")
        return p.W.at(at.first);
    return p.OD.at(at.first);
}

double RecordElement(const CProblemRecord& r, const ValueGroup& g, std::pair<int, int> at)
{
    const std::string name = g.name;
    const CMatrix& M = name == "C" ? r.m_matC : name == "A" ? r.m_matA : name == "B" ? r.m_matB
                     : name == "D" ? r.m_matD : name == "W" ? r.m_matW : r.m_matOD;
    return M(at.first, at.second);
}

// ---------------------------------------------------------------- the random user

const char* const kValues[] = {"0", "1", "-2", "3.5", "7", "-0.25", "12", "2"};
const char* const kWeights[] = {"0", "0.25", "0.5", "0.75", "1"};

class RandomUser {
public:
    RandomUser(unsigned seed, ProblemModel& model) : m_random(seed), m_model(model) {}

    // One run of the dialog: random actions, each checked, then 计算 or 取消.
    // Returns true when the dialog was left with 计算.
    bool Run(CDlgMatrixInput& dialog)
    {
        m_dlg = &dialog;
        Log("dialog opened");
        MessageBox::takeShown(); // the box that brought the dialog back
        Check();
        const int actions = Pick(4, 30);
        for (int a = 0; a < actions && !m_cancelPending && !::testing::Test::HasFailure(); ++a) {
            Act();
            Check();
        }
        if (::testing::Test::HasFailure())
            return false; // the driver returns: the dialog ends as cancelled
        return Finish();
    }

    std::string History() const { return m_log.str(); }
    void Log(const std::string& line) { m_log << line << '\n'; }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    template <class T, std::size_t N> T PickOf(T (&items)[N]) { return items[Pick(0, int(N) - 1)]; }

    QWidget* Item(int id) const { return m_dlg->GetDlgItem(id); }
    QListWidget* List(int id) const { return qobject_cast<QListWidget*>(Item(id)); }
    QLineEdit* Edit(int id) const { return qobject_cast<QLineEdit*>(Item(id)); }
    int Selected(int listId) const
    {
        const auto rows = List(listId)->selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.first().row();
    }

    void ClickEntry(int listId, int row)
    {
        QListWidget* list = List(listId);
        ASSERT_LT(row, list->count());
        list->scrollToItem(list->item(row));
        drive::click(list->viewport(), list->visualItemRect(list->item(row)).center());
    }

    void TypeInto(int editId, const QString& text)
    {
        drive::click(Edit(editId));
        ASSERT_EQ(QApplication::focusWidget(), Edit(editId));
        drive::key(Edit(editId), Qt::Key_A, Qt::ControlModifier);
        drive::key(Edit(editId), Qt::Key_Delete);
        drive::type(Edit(editId), text);
    }

    void Tab() { drive::key(m_dlg->window(), Qt::Key_Tab); }

    bool InMode(const ValueGroup& g) const { return g.mode == 0 || g.mode == m_model.mode; }

    std::pair<int, int> NamedBy(const ValueGroup& g) const
    {
        const auto at = Named(m_dlg->GetDlgItemText(g.labelId), g.prompt);
        EXPECT_TRUE(at.has_value()) << g.name << " prompt: " << m_dlg->GetDlgItemText(g.labelId).toStdString();
        return at.value_or(std::make_pair(0, 0));
    }

    void Act()
    {
        switch (Pick(0, 9)) {
        case 0: ChangeCount(); break;
        case 1:
        case 2: ChooseEntry(); break;
        case 3:
        case 4:
        case 5: TypeValue(); break;
        case 6: ChooseSenseOrRelation(); break;
        case 7: ChooseMode(); break;
        case 8: Tab(), Log("Tab"); break;
        case 9: RefusedCount(); break;
        }
    }

    void ChangeCount()
    {
        const int which = Pick(0, 2);
        const int editId = which == 0 ? IDC_EDIT_OBJECTIVES : which == 1 ? IDC_EDIT_VARIABLES : IDC_EDIT_CONSTRAINTS;
        const int count = which == 0 ? Pick(1, 5) : which == 1 ? Pick(2, 6) : Pick(1, 6);
        const bool enter = Pick(0, 1) == 1;
        Log((which == 0 ? "objectives " : which == 1 ? "variables " : "constraints ") + std::to_string(count) +
            (enter ? " Enter" : " Tab"));
        TypeInto(editId, QString::number(count));
        if (enter)
            drive::key(Edit(editId), Qt::Key_Return);
        else
            Tab();
        if (which == 0 && count != m_model.k)
            m_model.SetObjectives(count);
        if (which == 1 && count != m_model.n)
            m_model.SetVariables(count);
        if (which == 2 && count != m_model.m)
            m_model.SetConstraints(count);
    }

    // A count out of range: its prompt, then either 取消 (which must not
    // prompt again) or the count corrected.
    void RefusedCount()
    {
        const int which = Pick(0, 2);
        const int editId = which == 0 ? IDC_EDIT_OBJECTIVES : which == 1 ? IDC_EDIT_VARIABLES : IDC_EDIT_CONSTRAINTS;
        const char* refused = which == 0 ? "6" : which == 1 ? "31" : "0";
        Log(std::string("refused count ") + refused + " into " + std::to_string(editId));
        TypeInto(editId, QString::fromLatin1(refused));
        Tab();
        const auto boxes = MessageBox::takeShown();
        EXPECT_EQ(boxes.size(), 1) << "one range prompt, not: " << (boxes.isEmpty() ? "" : boxes.last().text.toStdString());
        if (Pick(0, 2) == 0) {
            m_cancelPending = true;
            return;
        }
        const int keep = which == 0 ? m_model.k : which == 1 ? m_model.n : m_model.m;
        Log("count corrected to " + std::to_string(keep));
        TypeInto(editId, QString::number(keep));
        Tab();
    }

    void ChooseEntry()
    {
        std::vector<int> lists = {IDC_LIST_OBJECTIVE, IDC_LIST_COST, IDC_LIST_CONSTRAINT,
                                  IDC_LIST_TECH, IDC_LIST_RHS, IDC_LIST_STRETCH};
        if (m_model.mode == 1)
            lists.push_back(IDC_LIST_WEIGHT);
        if (m_model.mode == 2)
            lists.push_back(IDC_LIST_OBJ_STRETCH);
        const int listId = lists[Pick(0, int(lists.size()) - 1)];
        const int row = Pick(0, List(listId)->count() - 1);
        Log("choose list " + std::to_string(listId) + " row " + std::to_string(row));
        ClickEntry(listId, row);
    }

    // A value typed where a prompt names an entry, left by Tab or by a click
    // on another entry of a list.
    void TypeValue()
    {
        std::vector<const ValueGroup*> groups;
        for (const ValueGroup& g : kGroups)
            if (InMode(g))
                groups.push_back(&g);
        const ValueGroup& g = *groups[Pick(0, int(groups.size()) - 1)];
        const char* text = std::string(g.name) == "W" ? PickOf(kWeights) : PickOf(kValues);
        const auto at = NamedBy(g);
        Log(std::string("type ") + text + " into " + g.name + " named (" + std::to_string(at.first + 1) + ", " +
            std::to_string(at.second + 1) + ")");
        TypeInto(g.editId, QString::fromLatin1(text));
        Element(m_model, g, at) = QString::fromLatin1(text).toDouble();
        if (Pick(0, 1) == 0) {
            Tab();
        } else {
            const int listId = g.rowListId;
            const int row = Pick(0, List(listId)->count() - 1);
            Log("  then choose list " + std::to_string(listId) + " row " + std::to_string(row));
            ClickEntry(listId, row);
        }
    }

    void ChooseSenseOrRelation()
    {
        if (Pick(0, 1) == 0) {
            const int sense = Pick(0, 1);
            const int objective = NamedBy(kGroups[0]).first;
            Log("sense " + std::to_string(sense) + " for objective " + std::to_string(objective + 1));
            ClickEntry(IDC_LIST_SENSE, sense);
            m_model.sense.at(objective) = sense;
        } else {
            const int relation = Pick(0, 2);
            const int constraint = NamedBy(kGroups[1]).first;
            Log("relation " + std::to_string(relation) + " for constraint " + std::to_string(constraint + 1));
            ClickEntry(IDC_LIST_RELATION, relation);
            m_model.relation.at(constraint) = relation;
        }
    }

    void ChooseMode()
    {
        const int mode = Pick(1, 3);
        Log("mode " + std::to_string(mode));
        drive::click(Item(mode == 1 ? IDC_RADIO_WEIGHT : mode == 2 ? IDC_RADIO_OBJ_STRETCH : IDC_RADIO_DEFAULT));
        m_model.SetMode(mode);
    }

    // 计算 by its button or by Enter after typing a value, or 取消 by its
    // button, Escape or the close box. True for 计算.
    bool Finish()
    {
        const int way = m_cancelPending ? Pick(2, 4) : Pick(0, 4);
        m_cancelPending = false;
        MessageBox::takeShown();
        switch (way) {
        case 0:
            Log("计算");
            drive::click(Item(IDOK_BUTTON));
            return true;
        case 1: {
            const ValueGroup& g = kGroups[Pick(0, 3)];
            const auto at = NamedBy(g);
            Log(std::string("type 5 into ") + g.name + " and Enter");
            TypeInto(g.editId, QStringLiteral("5"));
            Element(m_model, g, at) = 5.0;
            drive::key(Edit(g.editId), Qt::Key_Return);
            return true;
        }
        case 2: Log("取消"); drive::click(Item(IDCANCEL_BUTTON)); break;
        case 3: Log("Escape"); drive::key(m_dlg->window(), Qt::Key_Escape); break;
        default: Log("close box"); m_dlg->window()->close(); break;
        }
        EXPECT_TRUE(MessageBox::takeShown().isEmpty()) << "cancelling validated something";
        return false;
    }

    // ------------------------------------------------------------ the checks

    void Check()
    {
        const CDlgMatrixInput& r = *m_dlg;
        if (Describe(r) != Describe(m_model)) {
            ADD_FAILURE() << "record:\n" << Describe(r) << "\nmodel:\n" << Describe(m_model);
            return;
        }
        for (const ValueGroup& g : kGroups) {
            if (!InMode(g))
                continue;
            const auto at = NamedBy(g);
            const int row = Selected(g.rowListId);
            const int column = g.columnListId == -1 ? 0 : Selected(g.columnListId);
            EXPECT_EQ(at, std::make_pair(row, column)) << g.name << " prompt "
                                                       << m_dlg->GetDlgItemText(g.labelId).toStdString()
                                                       << " against the lists' selection";
            if (QApplication::focusWidget() == Edit(g.editId) && Edit(g.editId)->isModified())
                continue; // being typed into
            bool number = false;
            const double shown = Edit(g.editId)->text().toDouble(&number);
            EXPECT_TRUE(number && shown == RecordElement(r, g, at))
                << g.name << " edit shows " << Edit(g.editId)->text().toStdString() << " for ("
                << at.first + 1 << ", " << at.second + 1 << ") holding " << RecordElement(r, g, at);
        }
        const int objective = Selected(IDC_LIST_OBJECTIVE);
        const int constraint = Selected(IDC_LIST_CONSTRAINT);
        if (objective >= 0) {
            EXPECT_EQ(Selected(IDC_LIST_SENSE), m_model.sense.at(objective)) << "sense list for objective " << objective + 1;
        }
        if (constraint >= 0) {
            EXPECT_EQ(Selected(IDC_LIST_RELATION), m_model.relation.at(constraint))
                << "relation list for constraint " << constraint + 1;
        }
    }

    std::mt19937 m_random;
    ProblemModel& m_model;
    CDlgMatrixInput* m_dlg = nullptr;
    bool m_cancelPending = false;
    std::ostringstream m_log;
};

int EnvironmentNumber(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

class DialogModelTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        CDialog::setModalDriverForTests([this](CDialog& dialog) {
            dialog.window()->activateWindow();
            ASSERT_TRUE(drive::waitForWindowActive(dialog.window()));
            m_accepted = m_user->Run(static_cast<CDlgMatrixInput&>(dialog));
            ++m_runs;
        });
        ASSERT_TRUE(Start());
    }

    void TearDown() override
    {
        CDialog::setModalDriverForTests({});
        ShellTest::TearDown();
    }

    RandomUser* m_user = nullptr;
    bool m_accepted = false;
    int m_runs = 0;
};

// One command at a time: 输入数据 first and now and then, 修改数据 otherwise.
// A refused weight sum brings the dialog back on the same problem; 取消 at
// any point leaves the kept problem as the command found it.
TEST_F(DialogModelTest, EveryValueLandsWhereItsPromptSaid)
{
    const int commands = EnvironmentNumber("VADRO_DIALOG_MODEL_RUNS", 250);
    const unsigned firstSeed = unsigned(EnvironmentNumber("VADRO_DIALOG_MODEL_SEED", 2612));
    ProblemModel kept = ProblemModel::NewProblem();
    bool hasKept = false;
    for (int c = 0; c < commands && !HasFailure(); ++c) {
        const unsigned seed = firstSeed + unsigned(c);
        const bool newProblem = !hasKept || seed % 7 == 0;
        ProblemModel model = newProblem ? ProblemModel::NewProblem() : kept;
        const std::string keptBefore = hasKept ? Describe(View()->KeptProblem()) : std::string();
        RandomUser user(seed, model);
        m_user = &user;
        m_runs = 0;
        user.Log(newProblem ? "输入数据" : "修改数据");
        // Each refused weight sum opens the dialog once more, on the problem as left.
        MessageBox::takeShown();
        DiscardWhenAsked(); // the last command's report
        Action(newProblem ? ID_INPUT_DATA : ID_MODIFY_DATA)->trigger();
        if (!HasFailure() && m_accepted && !model.WeightsRefused()) {
            EXPECT_EQ(Describe(View()->KeptProblem()), Describe(model)) << "kept after 计算";
            kept = model;
            hasKept = true;
        } else if (!HasFailure() && hasKept) {
            EXPECT_EQ(Describe(View()->KeptProblem()), keptBefore) << "kept after 取消";
        }
        m_user = nullptr;
        if (HasFailure())
            ADD_FAILURE() << "seed " << seed << ", " << m_runs << " dialog runs:\n" << user.History();
    }
}

} // namespace
} // namespace vadro::testing

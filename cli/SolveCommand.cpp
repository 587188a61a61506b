#include "cli/SolveCommand.h"

#include <istream>
#include <memory>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "report/ReferenceReport.h"
#include "report/report.h"
#include "cli/AnalysisJson.h"
#include "cli/DecisionJson.h"
#include "cli/FileIO.h"
#include "cli/Interrupt.h"
#include "cli/ResultJson.h"
#include "cli/SolveOptions.h"
#include "problemfile/ProblemFile.h"
#include "problemfile/ProblemFileWriter.h"
#include "input/WeightCheck.h"
#include "analysis/AnalysisText.h"
#include "analysis/Conditioning.h"
#include "analysis/MarginalText.h"
#include "analysis/MarginalValues.h"
#include "analysis/ReferenceLevels.h"
#include "analysis/ResultAnalysis.h"
#include "solver/SolveControl.h"
#include "solver/solve.h"
#include "VadroVersion.h"

namespace vadro::cli {
namespace {

constexpr const char* kProgram = "vadro-solve: ";

// One line of --progress.
std::string StepText(const SolveProgress& step)
{
    const std::string counted = std::to_string(step.index) + "/" + std::to_string(step.count);
    switch (step.step) {
    case SolveStep::Objective: return "objective " + counted;
    case SolveStep::Relaxed: return "relaxed problem";
    case SolveStep::Combined: return "combined problem";
    case SolveStep::Pareto: return "Pareto check";
    case SolveStep::Conflict: return "conflicting constraints";
    case SolveStep::Marginal: return "marginal values";
    case SolveStep::Exact: return "exact solve";
    case SolveStep::Frontier: return "frontier " + counted;
    }
    return "step";
}

std::string DisplayName(const std::string& input)
{
    return input == "-" ? "<stdin>" : input;
}

// Reads the problem text; on failure writes the message and gives the exit status.
int ReadInput(const SolveOptions& options, std::istream& in, std::string& text, std::ostream& err)
{
    std::string why;
    const ReadResult result = options.input == "-" ? ReadStreamBounded(in, kMaxProblemFileBytes, text, why)
                                                   : ReadFileBounded(options.input, kMaxProblemFileBytes, text, why);
    if (result == ReadResult::kFailed) {
        err << kProgram << "cannot read " << DisplayName(options.input) << ": " << why << '\n';
        return kExitFileError;
    }
    if (result == ReadResult::kTooLarge) {
        err << kProgram << DisplayName(options.input) << ": larger than " << kMaxProblemFileBytes
            << " bytes; not a problem file\n";
        return kExitBadInput;
    }
    return kExitSolved;
}

// Checks what the solver needs beyond the file's grammar.
int CheckSolvable(const CProblemRecord& problem, const std::string& name, std::ostream& err)
{
    if (problem.m_nMode == 1 && !WeightsSumToOne(problem)) {
        err << "权值之和不等于1.\n";
        return kExitBadInput;
    }
    const char* why = nullptr;
    if (!CSolve::FitsCapacity(problem, &why)) {
        err << kProgram << name << ": " << (why ? why : "the problem is too large for the solver") << '\n';
        return kExitBadInput;
    }
    return kExitSolved;
}

// Standard output may be a full disk or a closed pipe: say so, never exit 0.
int WriteToStandardOutput(const std::string& text, const char* what, std::ostream& out, std::ostream& err)
{
    out << text;
    out.flush();
    if (!out) {
        err << kProgram << "cannot write " << what << " to standard output\n";
        return kExitFileError;
    }
    return kExitSolved;
}

int WriteToFile(const std::string& path, const std::string& bytes, std::ostream& err)
{
    std::string why;
    if (!WriteFileAtomically(path, bytes, why)) {
        err << kProgram << "cannot write " << path << ": " << why << '\n';
        return kExitFileError;
    }
    return kExitSolved;
}

// The report to standard output, or staged for OUT (-o) and committed by
// the caller once nothing else can fail.
int WriteReport(const SolveOptions& options, const std::string& report, FileReplacement& file, std::ostream& out,
                std::ostream& err)
{
    // A terminal wants the last line ended; the saved bytes (-o) have no final break.
    if (options.output.empty())
        return WriteToStandardOutput(report + '\n', "the report", out, err);
    std::string why;
    if (!file.Stage(options.output, ReportFileBytes(report), why)) {
        err << kProgram << "cannot write " << options.output << ": " << why << '\n';
        return kExitFileError;
    }
    return kExitSolved;
}

int CommitOutput(const SolveOptions& options, FileReplacement& file, std::ostream& err)
{
    // Interrupted since the solve: the staged file goes, OUT stays.
    PollSolveCancel();
    std::string why;
    if (!file.Commit(why)) {
        err << kProgram << "cannot write " << options.output << ": " << why << '\n';
        return kExitFileError;
    }
    return kExitSolved;
}

// One line of UTF-8 JSON and a line break, to standard output or -o.
int WriteJson(const SolveOptions& options, const Json& results, std::ostream& out, std::ostream& err)
{
    const std::string text = results.dump() + '\n';
    if (options.output.empty())
        return WriteToStandardOutput(text, "the results", out, err);
    PollSolveCancel();
    return WriteToFile(options.output, text, err);
}

// Reads and parses the problem; on failure writes the message and gives the exit status.
int ReadProblem(const SolveOptions& options, std::istream& in, CProblemRecord& problem, std::ostream& err)
{
    std::string text;
    if (const int status = ReadInput(options, in, text, err); status != kExitSolved)
        return status;
    ProblemFileError error;
    if (!ReadProblemFile(text, problem, error)) {
        err << kProgram << error.Describe(DisplayName(options.input)) << '\n';
        return kExitBadInput;
    }
    return kExitSolved;
}

// The results, the analysis, the certificate, the levels, the marginal
// values and the conditioning note as one JSON object.
int WriteJsonAnswer(const SolveOptions& options, const CProblemRecord& problem, const CSolve& solved,
                    const SolverResult& result, const MarginalValues& marginal, const Conditioning& conditioning,
                    std::ostream& out, std::ostream& err)
{
    const int combined = problem.m_nObjCount;
    Json answer = ResultJson(problem, result);
    answer.update(AnalysisJsonMembers(AnalyseResult(problem, result)));
    // Without a combined optimum there is no answer for the check to
    // vouch for: its zeros would read as an answer verified.
    const bool combinedOptimum = solved.m_nReturn == 0 && solved.m_result.nStatus[combined] == kStatusOptimal;
    answer["certificate"] = combinedOptimum ? CertificateJson(solved.m_certificate) : Json(nullptr);
    answer.update(ReferenceJsonMember(options.referenceLevels));
    answer.update(MarginalJsonMember(marginal));
    answer.update(ConditioningJsonMember(conditioning));
    return WriteJson(options, answer, out, err);
}

// What --analysis prints after the report: the analysis and marginal
// values tables, and the conditioning note when there is one.
std::string AnalysisTables(const CProblemRecord& problem, const SolverResult& result, const MarginalValues& marginal,
                           const Conditioning& conditioning)
{
    // Appended piece by piece: GCC 12 at -O3 misreads a chain of "+" on strings
    // as an overlapping copy (-Wrestrict).
    std::string table = "\n";
    table += FormatAnalysisTable(problem, AnalyseResult(problem, result));
    table += "\n";
    table += FormatMarginalTable(marginal);
    if (const std::string note = ConditioningText(conditioning); !note.empty()) {
        table += "\n";
        table += note;
        table += "\n";
    }
    return table;
}

// The report, to standard output or -o, and with --analysis the tables
// after it.
int WriteReportAndAnalysis(const SolveOptions& options, const CProblemRecord& problem, const SolverResult& result,
                           const MarginalValues& marginal, const Conditioning& conditioning, std::ostream& out,
                           std::ostream& err)
{
    // OUT is replaced only once the table is out too: a run that fails
    // leaves OUT as it was.
    FileReplacement file;
    int status = WriteReport(options, ComposeReferenceReport(problem, result, options.referenceLevels), file, out, err);
    // The table goes to standard output only, never into the report's bytes.
    if (status == kExitSolved && options.analysis)
        status = WriteToStandardOutput(AnalysisTables(problem, result, marginal, conditioning), "the analysis", out,
                                       err);
    if (status == kExitSolved)
        status = CommitOutput(options, file, err);
    return status;
}

int Solve(const SolveOptions& options, const CProblemRecord& problem, std::ostream& out, std::ostream& err)
{
    if (const int status = CheckSolvable(problem, DisplayName(options.input), err); status != kExitSolved)
        return status;
    const std::vector<double>& levels = options.referenceLevels;
    std::string why;
    if (!levels.empty() && !ValidReferenceLevels(problem, levels, &why)) {
        err << kProgram << "--reference: " << why << '\n';
        return kExitBadInput;
    }
    // The solver's blocks are large: keep them off the stack. The plain
    // solve is always made: its certificate vouches for the objectives alone
    // and the worst values that the reference levels build on.
    // The marginal values are shown by --json and --analysis only; the plain
    // report has none, so they are not computed for it. Those two print what
    // the dual values give, so theirs are solved over every row.
    const bool showsMarginal = options.json || options.analysis;
    const auto solved = std::make_unique<CSolve>(
        problem, showsMarginal ? AnswerChecks::kCertifiedWithPrintedDuals : AnswerChecks::kCertified);
    auto answerAt = std::make_unique<SolverResult>(solved->m_result);
    MarginalValues marginal;
    const int combined = problem.m_nObjCount;
    if (levels.empty()) {
        if (showsMarginal)
            marginal = ComputeMarginalValues(problem, solved->m_combined, answerAt->nStatus[combined]);
    } else {
        ReferenceLevelProblem reference(problem);
        *answerAt = reference.Solve(levels);
        if (showsMarginal)
            marginal = ComputeMarginalValues(problem, reference.LastSolution(), answerAt->nStatus[combined]);
    }
    const SolverResult& result = *answerAt;
    // The note is about the data: it judges the plain answer, whatever the levels.
    const Conditioning conditioning = showsMarginal ? AssessConditioning(problem, solved->m_result) : Conditioning{};
    int status = kExitSolved;
    if (options.json)
        status = WriteJsonAnswer(options, problem, *solved, result, marginal, conditioning, out, err);
    else
        status = WriteReportAndAnalysis(options, problem, result, marginal, conditioning, out, err);
    if (status != kExitSolved)
        return status;
    if (ReportNeedsWarning(*solved) || (!levels.empty() && ReportNeedsWarning(result))) {
        err << "解可能有错!\n";
        return kExitDoubtful;
    }
    return kExitSolved;
}

// The whole run; RunVadroSolve adds what happens when memory runs out.
int Run(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err)
{
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    SolveOptions options;
    std::string why;
    if (!ParseSolveOptions(args, options, why)) {
        err << kProgram << why << "\nTry 'vadro-solve --help'.\n";
        return kExitBadInput;
    }
    switch (options.action) {
    case SolveOptions::Action::kHelp: return WriteToStandardOutput(SolveUsage(), "the help", out, err);
    case SolveOptions::Action::kVersion:
        return WriteToStandardOutput(std::string("vadro-solve ") + kVadroVersion + "\n", "the version", out, err);
    case SolveOptions::Action::kSolve:
    case SolveOptions::Action::kWriteProblem: break;
    }
    CProblemRecord problem;
    if (const int status = ReadProblem(options, in, problem, err); status != kExitSolved)
        return status;
    // Normalising a file solves nothing, so a weights line need not sum to 1 yet.
    if (options.action == SolveOptions::Action::kWriteProblem)
        return WriteToFile(options.output, FormatProblemFile(problem), err);
    SolveControl control;
    control.cancel = &InterruptFlag();
    if (options.progress)
        control.progress = [&err](const SolveProgress& step) { err << kProgram << StepText(step) << '\n' << std::flush; };
    const SolveControlScope scope(control);
    return Solve(options, problem, out, err);
}

} // namespace

int RunVadroSolve(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err)
{
    // A huge one-line file under a memory limit: say so instead of aborting.
    // Nothing has been written to OUT then (a staged file is removed).
    try {
        return Run(argc, argv, in, out, err);
    } catch (const std::bad_alloc&) {
        err << kProgram << "out of memory\n";
        return kExitFileError;
    } catch (const SolveCancelled&) {
        return InterruptExitStatus();
    }
}

} // namespace vadro::cli

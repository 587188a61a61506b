/*
 * Words a problem-file fault as one Chinese message. ChineseProblemError gets the fault's text
 * from ChineseProblemMessage and adds the line number; the two helpers build the endings shared by
 * count and range faults. The error's arguments are positional, and what each position holds
 * depends on the fault. Nothing is kept between calls.
 */
#include "app/ProblemFileText.h"

#include <string>
#include <vector>

using vadro::ProblemFault;

namespace {

// "却只有2个" when fewer were found than asked for, "却有3个" otherwise.
QString Found(const QString& expected, const QString& found, const QString& unit)
{
    // Compared as numbers, since as text "10" would sort before "9". Equal counts take the wording
    // without 只: expected 2 and found 1 gives 却只有1, found 2 or 3 gives 却有.
    const bool fewer = found.toLongLong() < expected.toLongLong();
    return (fewer ? QStringLiteral("却只有%1") : QStringLiteral("却有%1")).arg(found) + unit;
}

QString Outside(const QString& what, const QString& low, const QString& high)
{
    // One arg call fills all three places in a single pass, so a percent sign inside an argument
    // is not taken for a place marker.
    return QStringLiteral("%1超出%2到%3的范围").arg(what, low, high);
}

} // namespace

QString ChineseProblemMessage(const vadro::ProblemFileError& error)
{
    QStringList a;
    for (const std::string& arg : error.args)
        a.append(QString::fromStdString(arg));
    // The cases below index up to a[2], so three entries keep each access in range; an argument
    // the error lacks shows as empty text.
    while (a.size() < 3)
        a.append(QString()); // a fault without arguments never reads them
    switch (error.fault) {
    case ProblemFault::None: return QString();
    case ProblemFault::TooLarge: return QStringLiteral("文件大于%1字节, 不是问题文件").arg(a[0]);
    case ProblemFault::NulByte: return QStringLiteral("行中有空字节 (NUL)");
    case ProblemFault::NotUtf8: return QStringLiteral("不是UTF-8文本");
    case ProblemFault::UnknownWord:
        return QStringLiteral("不认识的词%1 (一行应以min、max、weights、stretch或约束的第一个系数开头)").arg(a[0]);
    case ProblemFault::NotANumber: return QStringLiteral("%1不是数").arg(a[0]);
    case ProblemFault::NotFinite: return QStringLiteral("%1不是有限的数").arg(a[0]);
    case ProblemFault::NumberOutOfRange: return QStringLiteral("%1超出数的表示范围").arg(a[0]);
    // Arguments are lowest, highest and found count. Found is measured against the lowest, so with
    // bounds 2 to 5, a count of 1 reads 却只有1个 and 7 reads 却有7个.
    case ProblemFault::VariableCountOutOfBounds:
        return QStringLiteral("应有%1到%2个系数 (每个变量一个), ").arg(a[0], a[1]) +
               Found(a[0], a[2], QStringLiteral("个"));
    case ProblemFault::CoefficientCount:
        return QStringLiteral("应有%1个系数, ").arg(a[0]) + Found(a[0], a[1], QStringLiteral("个"));
    case ProblemFault::CoefficientOutOfBounds: return Outside(QStringLiteral("系数%1").arg(a[0]), a[1], a[2]);
    case ProblemFault::RhsOutOfBounds: return Outside(QStringLiteral("右端项B"), a[0], a[1]);
    case ProblemFault::StretchValueOutOfBounds: return Outside(QStringLiteral("伸缩值D"), a[0], a[1]);
    case ProblemFault::WeightOutOfBounds: return Outside(QStringLiteral("权值%1").arg(a[0]), a[1], a[2]);
    case ProblemFault::StretchCoefficientOutOfBounds:
        return Outside(QStringLiteral("目标伸缩系数%1").arg(a[0]), a[1], a[2]);
    case ProblemFault::TooManyObjectives: return QStringLiteral("目标多于%1个").arg(a[0]);
    case ProblemFault::TooManyConstraints: return QStringLiteral("约束多于%1个").arg(a[0]);
    case ProblemFault::SecondModeLine: return QStringLiteral("第二个%1行").arg(a[0]);
    case ProblemFault::WeightsAndStretch: return QStringLiteral("weights行与stretch行不能同时给出");
    case ProblemFault::MissingRelation: return QStringLiteral("系数之后应有关系 (<=、~=或>=) 和B、D");
    // The expected count is fixed here, so a[0] is the count found, not the one expected as in the
    // other count faults.
    case ProblemFault::BAndDCount:
        return QStringLiteral("关系之后应有B和D, ") + Found(QStringLiteral("2"), a[0], QStringLiteral("个数"));
    case ProblemFault::NoProblem: return QStringLiteral("文件中没有问题");
    case ProblemFault::NoObjective: return QStringLiteral("没有目标行 (\"min\"或\"max\"后跟系数)");
    case ProblemFault::NoConstraint: return QStringLiteral("没有约束行");
    case ProblemFault::WeightCount:
        return QStringLiteral("应有%1个权值 (每个目标一个), ").arg(a[0]) + Found(a[0], a[1], QStringLiteral("个"));
    case ProblemFault::StretchCoefficientCount:
        return QStringLiteral("应有%1个目标伸缩系数 (每个目标一个), ").arg(a[0]) +
               Found(a[0], a[1], QStringLiteral("个"));
    }
    return QString();
}

QString ChineseProblemError(const vadro::ProblemFileError& error)
{
    const QString message = ChineseProblemMessage(error);
    // The message goes in last, so a "%1" quoted from the file stays as written.
    return error.line > 0 ? QStringLiteral("第%1行: %2").arg(error.line).arg(message) : message;
}

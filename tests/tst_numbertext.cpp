// Tests of reading numbers from field texts and writing results back as text.
#include "fields/numbertext.h"

#include <QTest>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

using fields::FormatResult;
using fields::LenientNumber;
using fields::SingleText;
using fields::StrictNumber;
using fields::StripSpaces;

namespace {

// The value LenientNumber is expected to give for a number beyond a double's range. The
// single-precision rows narrow it with float(kInf), which stays infinite.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Far longer than any exponent or digit count a double can hold, so a text of this length shows
// whether digits, zeros, blanks and exponents are counted without overflow or a fixed-size buffer.
constexpr qsizetype kLong = 30'000;

// Equal as values and, for zeros, in sign too; QCOMPARE would forgive both.
template <typename T> bool same(T actual, T expected)
{
    // -0.0 == 0.0 holds, so the sign bits are compared as well. A NaN equals nothing, itself
    // included, so this helper cannot serve a row that expects one; infinities compare as usual.
    return actual == expected && std::signbit(actual) == std::signbit(expected);
}

// Seventeen significant digits tell any two doubles apart, so a difference in the last bit shows
// in the failure message; a single widens to double without loss.
template <typename T> QByteArray describe(T actual, T expected)
{
    return "got " + QByteArray::number(double(actual), 'g', 17) + ", expected " +
           QByteArray::number(double(expected), 'g', 17);
}

// Takes one UTF-16 unit, so a character outside the basic plane cannot be passed.
QString repeated(qsizetype count, char16_t c)
{
    return QString(count, QChar(c));
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus "_data". The column
// names and types declared there must match the QFETCH lines, or the test aborts at run time. The
// locale test has no rows and runs once.
class TestNumberText : public QObject {
    Q_OBJECT

private slots:
    void stripSpaces_data();
    void stripSpaces();
    void lenientNumber_data();
    void lenientNumber();
    void strictNumber_data();
    void strictNumber();
    void isOneNumber_data();
    void isOneNumber();
    void leadingNumberEnd_data();
    void leadingNumberEnd();
    void formatSingle_data();
    void formatSingle();
    void formatDouble_data();
    void formatDouble();
    void singleText_data();
    void singleText();
    void commaLocaleChangesNothing();
};

// Only U+0020 is removed, wherever it stands.
void TestNumberText::stripSpaces_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("only spaces") << "  "
                                 << "";
    QTest::newRow("inner space") << "1 000"
                                 << "1000";
    QTest::newRow("everywhere") << " 1 2 . 5 "
                                << "12.5";
    // Tab, line feed and the ideographic space U+3000 survive here, although LenientNumber skips
    // the first two itself. An escape takes exactly four hex digits, so the text ends in U+3000
    // followed by the digit 4.
    QTest::newRow("other blanks stay") << "1\t2\n3\u30004"
                                       << "1\t2\n3\u30004";
}

void TestNumberText::stripSpaces()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(StripSpaces(text), expected);
}

// The lenient reader takes the longest number at the start of the text and ignores the rest; with
// no number there, the result is 0 and no error is told. Results beyond a double become infinite,
// and those too small become zero with their sign kept.
void TestNumberText::lenientNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    QTest::newRow("integer") << "12" << 12.0;
    QTest::newRow("trailing letters") << "12abc" << 12.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("comma ends") << "1,5" << 1.0;
    QTest::newRow("grouping ends") << "1,000" << 1.0;
    QTest::newRow("inner space") << "1 2.5" << 12.5;
    // Blanks are skipped inside the exponent too: the text reads as 12e1, which is 120.
    QTest::newRow("tab and line feed") << "\t1\n2 e 1" << 120.0;
    QTest::newRow("point first") << "-.5" << -0.5;
    QTest::newRow("exponent") << "2e3" << 2000.0;
    QTest::newRow("capital exponent") << "2E-3" << 0.002;
    QTest::newRow("unit") << "3.3V" << 3.3;
    QTest::newRow("unit first") << "V3" << 0.0;
    // A point or a sign needs a digit beside it to count as a number.
    QTest::newRow("point only") << "." << 0.0;
    QTest::newRow("sign only") << "-" << 0.0;
    QTest::newRow("two points") << "1.2.3" << 1.2;
    QTest::newRow("basic hex") << "&H10" << 0.0;
    QTest::newRow("C hex") << "0x10" << 0.0;
    QTest::newRow("inf") << "inf" << 0.0;
    QTest::newRow("nan") << "nan" << 0.0;
    QTest::newRow("D exponent") << "1d3" << 1.0;
    // An exponent letter without digits is not part of the number, so the mantissa before it still
    // counts.
    QTest::newRow("bare exponent letter") << "1e" << 1.0;
    QTest::newRow("exponent sign only") << "1e+" << 1.0;
    QTest::newRow("two signs") << "+-1" << 0.0;
    // The exponent form that SingleText writes has to be readable again, because an intermediate
    // sum may pass through text.
    QTest::newRow("exponent form of SingleText") << "1.234567e+20" << 1.234567e20;
    QTest::newRow("negative zero") << "-0.00" << -0.0;
    QTest::newRow("underflow") << "1e-400" << 0.0;
    QTest::newRow("negative underflow") << "-1e-400" << -0.0;
    // The smallest positive double must survive and not be flushed to zero.
    QTest::newRow("subnormal") << "5e-324" << std::numeric_limits<double>::denorm_min();
    QTest::newRow("largest") << "1.7976931348623157e308" << std::numeric_limits<double>::max();
    QTest::newRow("overflow") << "1e400" << kInf;
    QTest::newRow("negative overflow") << "-1e999" << -kInf;
    QTest::newRow("just past largest") << "1.8e308" << kInf;
    // Halfway between two doubles: ties to even, which a digit-by-digit sum would miss.
    QTest::newRow("correct rounding") << "9007199254740993" << 9007199254740992.0;

    // Full-width forms of the signs, digits, point and exponent letter read like their ASCII ones:
    // this is -12.5e+1, hence -125.
    QTest::newRow("full-width") << "\uFF0D\uFF11\uFF12\uFF0E\uFF15\uFF45\uFF0B\uFF11" << -125.0;
    QTest::newRow("full-width capital E") << "\uFF11\uFF25\uFF13" << 1000.0;
    // U+3002, the full stop of Chinese and Japanese input, counts as a decimal point.
    QTest::newRow("ideographic full stop") << "12\u30025" << 12.5;
    // U+3000 ends the number, unlike an ordinary space: "1 2" with U+0020 between would read as
    // 12.
    QTest::newRow("ideographic space is no blank") << "1\u30002" << 1.0;

    // A surrogate without its partner is no valid character; it ends the reading like a letter
    // does. It is built from a QChar because a string literal cannot hold it.
    QTest::newRow("lone high surrogate") << QString(QChar(0xD800)) + "5" << 0.0;
    QTest::newRow("lone low surrogate") << "5" + QString(QChar(0xDC00)) + "5" << 5.0;
    // Joined from pieces because a QString made from a C string stops at the first NUL.
    QTest::newRow("NUL") << QString("5") + QChar(0) + "5" << 5.0;
    QTest::newRow("carriage return is no blank") << "\r5" << 0.0;
    QTest::newRow("long blanks") << repeated(kLong, u' ') + "7" << 7.0;
    QTest::newRow("long letters") << repeated(kLong, u'x') << 0.0;
    QTest::newRow("long digits") << repeated(kLong, u'9') << kInf;
    QTest::newRow("long leading zeros") << repeated(kLong, u'0') + "42" << 42.0;
    // The 1 stands at decimal place 30,001 and the exponent is 30,001, so the two cancel to
    // exactly 1. A reader that gave up after many zeros, or judged the range by the exponent
    // alone, would return 0 or infinity.
    QTest::newRow("long fraction zeros")
        << "0." + repeated(kLong, u'0') + "1e" + QString::number(kLong + 1) << 1.0;
    // The exponent itself has 30,000 digits and fits no integer type, so it has to saturate
    // instead of wrapping round.
    QTest::newRow("long exponent") << "1e" + repeated(kLong, u'9') << kInf;
    QTest::newRow("long negative exponent") << "-1e-" + repeated(kLong, u'9') << -0.0;
    // A zero mantissa stays zero whatever the exponent; the size of the exponent alone must not
    // make it infinite.
    QTest::newRow("zero with long exponent") << "0e" + repeated(kLong, u'9') << 0.0;
}

void TestNumberText::lenientNumber()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    const double actual = LenientNumber(text);
    QVERIFY2(same(actual, expected), describe(actual, expected));
}

// The strict reader accepts a text only if all of it is one number within a single's range, with
// blanks allowed around it but not inside. In rows where ok is false the expected number is a
// filler that the test does not look at.
void TestNumberText::strictNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<float>("expected");

    QTest::newRow("integer") << "12" << true << 12.0f;
    QTest::newRow("negative fraction") << "-0.25" << true << -0.25f;
    QTest::newRow("exponent") << "1e3" << true << 1000.0f;
    QTest::newRow("signed exponent") << "+2.5E-1" << true << 0.25f;
    QTest::newRow("point last") << "7." << true << 7.0f;
    QTest::newRow("point first") << ".5" << true << 0.5f;
    QTest::newRow("blanks around") << " 5 " << true << 5.0f;
    QTest::newRow("tab and line feed around") << "\t5\n" << true << 5.0f;
    // Too small is still a success and gives a signed zero, whereas too large, as in the overflow
    // row below, gives no value at all.
    QTest::newRow("underflow") << "1e-50" << true << 0.0f;
    QTest::newRow("negative underflow") << "-1e-50" << true << -0.0f;
    QTest::newRow("largest") << "3.4028235e38" << true << std::numeric_limits<float>::max();
    // At a single's top edge: one below the half-way point past the largest single still reads
    // as the largest; the half-way point itself is a tie that rounds to even, beyond range.
    QTest::newRow("largest, top edge")
        << "340282356779733661637539395458142568447" << true << std::numeric_limits<float>::max();
    QTest::newRow("full-width") << "\uFF11\uFF12\u3002\uFF15" << true << 12.5f;
    // Just above the half between 1 and the next single, but by less than half a double's
    // step: through a double it would become the half and round to even, down to 1.
    QTest::newRow("rounded straight to single")
        << "1.0000000596046447754" << true << 1.00000011920928955078125f;
    // Padding before and zeros after the point: the 5 stands at decimal place 30,001 and the
    // exponent 30,001 brings it back to 5.
    QTest::newRow("long padding") << repeated(kLong, u' ') + "0." + repeated(kLong, u'0') +
                                         "5e30001"
                                  << true << 5.0f;

    QTest::newRow("empty") << "" << false << 0.0f;
    QTest::newRow("blanks only") << "  " << false << 0.0f;
    QTest::newRow("trailing letters") << "12abc" << false << 0.0f;
    QTest::newRow("letters") << "abc" << false << 0.0f;
    QTest::newRow("unit after blank") << "5 V" << false << 0.0f;
    // LenientNumber would skip this blank and read 12; here it makes the text no number.
    QTest::newRow("inner blank") << "1 2" << false << 0.0f;
    QTest::newRow("blank after sign") << "- 5" << false << 0.0f;
    QTest::newRow("ideographic space around") << "\u30005" << false << 0.0f;
    QTest::newRow("carriage return around") << "5\r" << false << 0.0f;
    QTest::newRow("hex") << "0x10" << false << 0.0f;
    QTest::newRow("inf") << "inf" << false << 0.0f;
    QTest::newRow("nan") << "nan" << false << 0.0f;
    // A comma is neither a grouping mark nor a decimal sign. LenientNumber reads the 1 before it,
    // while the strict reader refuses the whole text.
    QTest::newRow("grouping") << "1,000" << false << 0.0f;
    QTest::newRow("comma decimal") << "1,5" << false << 0.0f;
    QTest::newRow("D exponent") << "1d3" << false << 0.0f;
    QTest::newRow("bare exponent letter") << "1e" << false << 0.0f;
    QTest::newRow("exponent sign only") << "1e-" << false << 0.0f;
    QTest::newRow("two points") << "1.2.3" << false << 0.0f;
    QTest::newRow("point only") << "." << false << 0.0f;
    QTest::newRow("sign only") << "+" << false << 0.0f;
    QTest::newRow("two signs") << "+-1" << false << 0.0f;
    QTest::newRow("overflow") << "1e39" << false << 0.0f;
    // One more than the text of the "largest, top edge" row: that single step in the last digit
    // turns success into failure.
    QTest::newRow("overflow threshold")
        << "340282356779733661637539395458142568448" << false << 0.0f;
    QTest::newRow("just past largest") << "3.5e38" << false << 0.0f;
    QTest::newRow("lone surrogate") << "5" + QString(QChar(0xDC00)) << false << 0.0f;
    QTest::newRow("NUL") << QString("5") + QChar(0) << false << 0.0f;
    QTest::newRow("long digits") << repeated(kLong, u'9') << false << 0.0f;
    QTest::newRow("long exponent") << "1e" + repeated(kLong, u'9') << false << 0.0f;
}

void TestNumberText::strictNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(float, expected);
    const std::optional<float> actual = StrictNumber(text);
    // QCOMPARE leaves the function on a mismatch, so past this line a true ok guarantees a value
    // and the dereference below is valid.
    QCOMPARE(actual.has_value(), ok);
    if (ok)
        QVERIFY2(same(*actual, expected), describe(*actual, expected));
}

// Judges the form alone and not the size: "1e39" is one number although StrictNumber refuses it.
// This is how a caller can tell a number beyond range from text that is no number.
void TestNumberText::isOneNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");
    QTest::newRow("single") << " 5 " << true;
    QTest::newRow("beyond single") << "1e39" << true;
    QTest::newRow("beyond double") << "-1e400" << true;
    QTest::newRow("long digits") << repeated(kLong, u'9') << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("unit") << "1e39V" << false;
    QTest::newRow("bare exponent letter") << "1e" << false;
}

void TestNumberText::isOneNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(fields::isOneNumber(text), expected);
}

// The end is an index into the original text, counted in UTF-16 units with the skipped blanks
// included, so it can be passed straight to left().
void TestNumberText::leadingNumberEnd_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("end");
    QTest::newRow("letters after") << "12abc" << 2;
    // Two blanks, the digits at 2 and 3, then a space and a tab: the end is 6, the index of the
    // letter, and not 4, where the digits stop.
    QTest::newRow("blanks before the letter passed") << "  12 \tk" << 6;
    QTest::newRow("blanks inside") << "1 2.5V" << 5;
    QTest::newRow("exponent read") << "2e3x" << 3;
    // The letter has no digits after it, so the end falls back to just after the 4; in "2e3x"
    // above, the exponent counts and the end is 3.
    QTest::newRow("exponent letter without digits left") << "4e" << 1;
    QTest::newRow("comma") << "2,2" << 1;
    QTest::newRow("sign and point") << "-.5" << 3;
    QTest::newRow("the whole") << "4.7" << 3;
    // Each of these characters is one UTF-16 unit, so the end is 1 even though the first takes
    // three bytes in UTF-8.
    QTest::newRow("full-width digits") << "４ｋ７" << 1;
    QTest::newRow("no number") << "abc" << 0;
    QTest::newRow("a point alone") << "." << 0;
    QTest::newRow("empty") << "" << 0;
}

// Where LenientNumber stops: what stands before reads as the whole text does.
void TestNumberText::leadingNumberEnd()
{
    QFETCH(QString, text);
    QFETCH(int, end);
    QCOMPARE(int(fields::leadingNumberEnd(text)), end);
    // With no number the end is 0, and the empty text then reads as 0, just as "abc" does.
    QCOMPARE(fields::LenientNumber(text.left(end)), fields::LenientNumber(text));
}

// Results have at most two decimals. Trailing zeros and a zero before the point are dropped but
// the point stays, so 12 becomes "12." and zero is a lone ".".
void TestNumberText::formatSingle_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("two decimals") << 3.3333f << "3.33";
    QTest::newRow("round up") << 666.6667f << "666.67";
    QTest::newRow("whole") << 12.0f << "12.";
    QTest::newRow("one decimal") << 2.5f << "2.5";
    QTest::newRow("no leading zero") << 0.5f << ".5";
    QTest::newRow("rounds to zero") << 0.004f << ".";
    QTest::newRow("zero") << 0.0f << ".";
    QTest::newRow("negative zero") << -0.0f << ".";
    QTest::newRow("no grouping") << 1234567.0f << "1234567.";
    QTest::newRow("negative") << -2.5f << "-2.5";
    // 0.125 is exact in binary and so a true tie; rounding half to even would give ".12".
    QTest::newRow("half away from zero") << 0.125f << ".13";
    QTest::newRow("below half") << 0.994f << ".99";
    QTest::newRow("carry into whole") << 99.999f << "100.";
    QTest::newRow("carry to one") << 0.995f << "1.";
    // Nothing is left after rounding, so the minus sign goes too; the next row keeps it because a
    // digit survives.
    QTest::newRow("negative rounds to zero") << -0.004f << ".";
    QTest::newRow("negative half") << -0.005f << "-.01";
    QTest::newRow("negative carry") << -9.999f << "-10.";
    // Its binary value is 2.67499995..., its shortest form 2.675.
    QTest::newRow("shortest form decides") << 2.675f << "2.68";
    QTest::newRow("large") << 1e20f << "100000000000000000000.";
    // The shortest digits that identify the value, 34028235, are padded with zeros; the exact
    // binary value would begin 34028234.
    QTest::newRow("largest") << std::numeric_limits<float>::max()
                             << "340282350000000000000000000000000000000.";
    QTest::newRow("smallest") << std::numeric_limits<float>::denorm_min() << ".";
    QTest::newRow("infinity") << float(kInf) << "∞";
    QTest::newRow("negative infinity") << float(-kInf) << "-∞";
    QTest::newRow("not a number") << float(kNaN) << "未定义";
}

void TestNumberText::formatSingle()
{
    QFETCH(float, value);
    QFETCH(QString, expected);
    QCOMPARE(FormatResult(value), expected);
}

// The same rules for a double. Its shortest form has more digits than a single's, so the same
// printed number can round differently in the two types.
void TestNumberText::formatDouble_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("two decimals") << 3.3333 << "3.33";
    QTest::newRow("whole") << 12.0 << "12.";
    QTest::newRow("no leading zero") << 0.5 << ".5";
    QTest::newRow("negative zero") << -0.0 << ".";
    QTest::newRow("negative half") << -0.005 << "-.01";
    // Rounded once, straight to hundredths: going through thousandths first would make it -0.005
    // and then "-.01".
    QTest::newRow("negative rounds to zero") << -0.0049 << ".";
    // Binary values 1.00499999... and 2.67499999...; shortest forms 1.005 and 2.675.
    QTest::newRow("shortest form decides") << 1.005 << "1.01";
    QTest::newRow("shortest form decides again") << 2.675 << "2.68";
    // The single nearest 2.675, widened: its shortest double form is 2.6749999523162842.
    QTest::newRow("widened single") << double(2.675f) << "2.67";
    QTest::newRow("carry into whole") << 99.999 << "100.";
    // Seventeen significant digits and 292 zeros make the 309 digits before the point, without an
    // exponent form.
    QTest::newRow("largest") << std::numeric_limits<double>::max()
                             << "17976931348623157" + QString(292, u'0') + ".";
    QTest::newRow("smallest") << std::numeric_limits<double>::denorm_min() << ".";
    QTest::newRow("infinity") << kInf << "∞";
    QTest::newRow("negative infinity") << -kInf << "-∞";
    QTest::newRow("not a number") << kNaN << "未定义";
}

void TestNumberText::formatDouble()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    // The argument's type picks the overload, so value must stay a double here and a float in
    // formatSingle: 2.675f gives "2.68" as a single but "2.67" once widened.
    QCOMPARE(FormatResult(value), expected);
}

// SingleText keeps up to seven significant digits and, unlike FormatResult, writes the zero before
// the point and no bare point after a whole number.
void TestNumberText::singleText_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("short fraction") << 0.003f << "0.003";
    QTest::newRow("seven digits") << 1.0f / 3 << "0.3333333";
    // The single nearest 0.1 is about 0.1000000015; the excess lies beyond the seventh digit and
    // disappears.
    QTest::newRow("binary excess dropped") << 0.1f << "0.1";
    QTest::newRow("whole") << 12.0f << "12";
    QTest::newRow("negative") << -2.5f << "-2.5";
    QTest::newRow("largest plain") << 1234567.0f << "1234567";
    // Eight digits before the point do not fit into seven, so the text changes to the exponent
    // form, rounded from 1.2345678 to 1.234568.
    QTest::newRow("rounded to seven") << 12345678.0f << "1.234568e+07";
    QTest::newRow("small") << 1.5e-5f << "1.5e-05";
    QTest::newRow("large") << 1.234567e20f << "1.234567e+20";
    QTest::newRow("infinity") << float(kInf) << "∞";
    QTest::newRow("not a number") << float(kNaN) << "未定义";
}

void TestNumberText::singleText()
{
    QFETCH(float, value);
    QFETCH(QString, expected);
    QCOMPARE(SingleText(value), expected);
}

void TestNumberText::commaLocaleChangesNothing()
{
    // A null name only asks for the current locale. The text is copied because later setlocale
    // calls may overwrite the storage the pointer refers to.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    bool found = false;
    // The names of the same locales in POSIX and in the Windows C run-time libraries.
    for (const char* name :
         {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de-DE", "German_Germany.1252"})
        found = found || std::setlocale(LC_ALL, name) != nullptr;
    // The loop above stops trying names after the first success, which leaves that locale active.
    // If none succeeded, the locale is unchanged and nothing needs restoring before the skip.
    if (!found)
        QSKIP("no locale with a decimal comma is installed");

    // All results are gathered while the comma locale is active and compared after it is restored:
    // a failing QCOMPARE returns at once and would otherwise leave the locale changed.
    const double lenient = LenientNumber(u"2.5");
    const std::optional<float> strict = StrictNumber(u"2.5");
    const QString format = FormatResult(2.5);
    const QString single = SingleText(1.5e-5f);
    // The comma must stay refused even where the locale makes it the decimal sign.
    const std::optional<float> comma = StrictNumber(u"2,5");
    std::setlocale(LC_ALL, previous.c_str());

    QCOMPARE(lenient, 2.5);
    QCOMPARE(strict, std::optional<float>(2.5f));
    QCOMPARE(format, QString("2.5"));
    QCOMPARE(single, QString("1.5e-05"));
    QVERIFY(!comma);
}

// Creates no application object; the functions tested here work on texts and numbers alone.
QTEST_APPLESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"

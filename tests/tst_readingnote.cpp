// The word a field's text gets where its panel reads it otherwise than it looks: what is read,
// what was likely meant, and nothing for plain numbers and plain units.
#include "fields/numbertext.h"
#include "handlers/readingnote.h"

#include <QTest>

namespace {

// Rows carry this as an int, a type QTest's columns know without a metatype declaration; being
// unscoped, the enumerators convert by themselves.
enum Reading { Lenient, LenientDouble, Strict };

// Turns the table's int back into a reader. A value without its own case falls to readLenient, so
// a new enumerator needs a case here or its rows test the wrong rule.
handlers::NumberReading reading(int kind)
{
    switch (kind) {
    case LenientDouble:
        return handlers::readLenientDouble;
    case Strict:
        return handlers::readStrict;
    default:
        return handlers::readLenient;
    }
}

} // namespace

class TestReadingNote : public QObject {
    Q_OBJECT

private slots:
    void notes_data();
    void notes();
    // QTest finds a test's rows by the _data suffix, so forwarding here runs the second test over
    // the same table.
    void theNumberNamedIsTheOneRead_data() { notes_data(); }
    void theNumberNamedIsTheOneRead();
};

void TestReadingNote::notes_data()
{
    // Names and types must match the QFETCH calls below, and the order is the one in which row
    // streams its values.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("reading");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("note");
    const QString ohm = QStringLiteral("Ω");
    const QString volt = QStringLiteral("V");
    const auto row = [](const char* name, const char* text, int how, const QString& unit,
                        const char* note) {
        QTest::newRow(name) << QString::fromUtf8(text) << how << unit << QString::fromUtf8(note);
    };
    row("4.7k", "4.7k", Lenient, ohm, "按 4.7 计算（倍率字母不计：4.7 kΩ 请输入 4700）");
    row("100k", "100k", Lenient, ohm, "按 100 计算（倍率字母不计：100 kΩ 请输入 100000）");
    row("10kΩ", "10kΩ", Lenient, ohm, "按 10 计算（倍率字母不计：10 kΩ 请输入 10000）");
    row("4.7 K, spaced", "4.7 K", Lenient, ohm, "按 4.7 计算（倍率字母不计：4.7 kΩ 请输入 4700）");
    row("1M", "1M", Lenient, ohm, "按 1 计算（倍率字母不计：1 MΩ 请输入 1000000）");
    row("2.2meg", "2.2meg", Lenient, ohm, "按 2.2 计算（倍率字母不计：2.2 MΩ 请输入 2200000）");
    row("1G", "1G", Lenient, ohm, "按 1 计算（倍率字母不计：1 GΩ 请输入 1000000000）");
    row("3.3mV", "3.3mV", Lenient, volt, "按 3.3 计算（倍率字母不计：3.3 mV 请输入 0.0033）");
    row("47u", "47u", Lenient, volt, "按 47 计算（倍率字母不计：47 µV 请输入 0.000047）");
    row("47µ", "47µ", Lenient, volt, "按 47 计算（倍率字母不计：47 µV 请输入 0.000047）");
    // The exponent counts on both sides: 1e3 is read as 1000, and 1e3 times a thousand gives the
    // 1000000 suggested.
    row("1e3k", "1e3k", Lenient, ohm, "按 1000 计算（倍率字母不计：1e3 kΩ 请输入 1000000）");
    row("-5k", "-5k", Lenient, ohm, "按 -5 计算（倍率字母不计：-5 kΩ 请输入 -5000）");
    // A letter between digits stands for the decimal point as well as the multiplier: reading
    // stops at 4, while 4.7 × 1000 = 4700 was meant.
    row("4k7", "4k7", Lenient, ohm, "按 4 计算（倍率字母不计：4k7 即 4.7 kΩ，请输入 4700）");
    row("2M2", "2M2", Lenient, ohm, "按 2 计算（倍率字母不计：2M2 即 2.2 MΩ，请输入 2200000）");
    row("4R7", "4R7", Lenient, ohm, "按 4 计算（字母 R 不计：4R7 即 4.7 Ω，请输入 4.7）");
    row("3V3 in a voltage", "3V3", LenientDouble, volt,
        "按 3 计算（字母 V 不计：3V3 即 3.3 V，请输入 3.3）");
    // The full-width text is quoted back in half-width form, whereas the full-width comma further
    // down is quoted as typed.
    row("full-width 4ｋ7", "４ｋ７", Lenient, ohm,
        "按 4 计算（倍率字母不计：4k7 即 4.7 kΩ，请输入 4700）");
    row("2,2", "2,2", Lenient, volt, "按 2 计算（逗号不作小数点：2,2 请输入 2.2）");
    row("full-width comma", "2，2", Lenient, volt, "按 2 计算（逗号不作小数点：2，2 请输入 2.2）");
    // One comma before exactly three digits can be read two ways, so the note offers both; two
    // such groups, as in the next row, leave only thousands.
    row("1,000", "1,000", Lenient, ohm,
        "按 1 计算（逗号不作小数点，也不作千位分隔：1,000 若指 1.000 请输入 1.000，若指 1000 "
        "请输入 "
        "1000）");
    row("1,000,000", "1,000,000", Lenient, ohm,
        "按 1 计算（逗号不作千位分隔：1,000,000 请输入 1000000）");
    row("1.5,3", "1.5,3", Lenient, volt, "按 1.5 计算（逗号及其后不计）");
    // The node panel refuses such a text: the note says so, as its hint would.
    row("strict 4k7", "4k7", Strict, ohm,
        "不是有效的数字（倍率字母不计：4k7 即 4.7 kΩ，请输入 4700）");
    row("strict 2,2", "2,2", Strict, volt, "不是有效的数字（逗号不作小数点：2,2 请输入 2.2）");
    // 1e999 exceeds a double, yet the suggestion is still exact: k adds 3 to the exponent, giving
    // 1e1002.
    row("beyond a double", "1e999k", LenientDouble, ohm,
        "数值超出范围（倍率字母不计：1e999 kΩ 请输入 1e1002）");
    // What reads as it looks gets nothing.
    for (const char* plain : {"3.3V", "10Ω", "10R", "4.7", "1e3", "", "abc", "k47", "2,", "5 V",
                              "12abc", "4e", "R47", "3.3 V"})
        row(plain, plain, Lenient, QString::fromUtf8(*plain == '1' ? "Ω" : "V"), "");
    // The letter V stands for a point only where the unit is V; the same text in ohms gets no
    // note.
    row("V in a resistor", "3V3", Lenient, ohm, "");
}

void TestReadingNote::notes()
{
    QFETCH(QString, text);
    // This local hides the function of the same name, hence ::reading in the call.
    QFETCH(int, reading);
    QFETCH(QString, unit);
    QTEST(handlers::readingNote(text, ::reading(reading), unit), "note");
}

// "按 x 计算" names the very number the panel's rule reads from the text.
void TestReadingNote::theNumberNamedIsTheOneRead()
{
    QFETCH(QString, text);
    QFETCH(int, reading);
    QFETCH(QString, unit);
    const QString note = handlers::readingNote(text, ::reading(reading), unit);
    // Empty notes and those for refused or out-of-range texts name no number, so their rows pass
    // unchecked.
    if (!note.startsWith(QStringLiteral("按 ")))
        return;
    // The prefix is two units long: in "按 4.7 计算" the suffix starts at 5, so three units from 2
    // give "4.7".
    const QString named = note.mid(2, note.indexOf(QStringLiteral(" 计算")) - 2);
    // Both sides go through LenientNumber, so values are compared and not spellings: "1000"
    // matches "1e3k".
    QCOMPARE(fields::LenientNumber(named), fields::LenientNumber(text));
}

QTEST_MAIN(TestReadingNote)
#include "tst_readingnote.moc"

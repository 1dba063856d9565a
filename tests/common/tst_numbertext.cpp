/*
 * Table-driven tests for NumberText: fixed-decimal formatting of long double, parsing of
 * floating-point and integer text in the user's locale, checked division, round-half-even, and
 * fifteen-significant-digit text written into a caller's buffer. Expected texts use '.' and are
 * converted through TestSupport to the locale's separator, so the same tables hold under any
 * locale. Parse and division failures are expected as StepError with exact messages. The
 * significant-digit formatter is also compared with QString::number using 'g' and 15 digits, over
 * random bit patterns and chosen hard cases.
 */
#include "common/NumberText.h"
#include "common/StepError.h"
#include "tests/support/TestSupport.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <cstring>
#include <limits>

// Needed so QTest::addColumn and QFETCH can carry long double values.
Q_DECLARE_METATYPE(long double)

class TestNumberText : public QObject
{
    Q_OBJECT

private slots:
    void fixed_data();
    void fixed();
    void toFloat_data();
    void toFloat();
    void toInteger_data();
    void toInteger();
    void divide_data();
    void divide();
    void roundHalfEven_data();
    void roundHalfEven();
    void significant_data();
    void significant();
    void significantAgreesWithQt();
};

// Expected texts are written with '.', replaced by the user's separator.
void TestNumberText::fixed_data()
{
    QTest::addColumn<long double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");
    // 450 / (450 / 10000 + 1) = 450 / 1.045 ≈ 430.62, shown as 431.
    QTest::newRow("sample size 10000") << 450.0L / (450.0L / 10000 + 1) << 0 << "431";
    // 250 / (250 / 3000 + 1) = 250 / 1.0833 ≈ 230.77, shown as 231.
    QTest::newRow("sample size 3000") << 250.0L / (250.0L / 3000 + 1) << 0 << "231";
    QTest::newRow("half up") << 2.5L << 0 << "3";
    // Halves go away from zero here, unlike roundHalfEven below.
    QTest::newRow("half away from zero, negative") << -2.5L << 0 << "-3";
    QTest::newRow("below half") << 2.4999L << 0 << "2";
    QTest::newRow("negative zero drops its sign") << -0.4L << 0 << "0";
    QTest::newRow("carry into a new digit") << 99.5L << 0 << "100";
    // 9.995 rounds up by 0.005, carrying through both decimals into a new integer digit: 10.00.
    QTest::newRow("carry through decimals") << 9.995L << 2 << "10.00";
    // The long double literal's tiny error vanishes when the value is first cut to 18 significant
    // digits; the double's error, about 1.8e-16, survives that cut, so the next row rounds down.
    QTest::newRow("typed 2.675 keeps its half") << 2.675L << 2 << "2.68";
    QTest::newRow("double 2.675 is below half") << static_cast<long double>(2.675) << 2 << "2.67";
    // 18 significant digits first: 0.4999999999999999999 becomes 0.5, then 1.
    QTest::newRow("18 digits before rounding") << (0.5L - 1e-19L) << 0 << "1";
    QTest::newRow("five decimals padded") << 2.5L << 5 << "2.50000";
    QTest::newRow("interval thirds") << 10.0L / 3 << 5 << "3.33333";
    QTest::newRow("one decimal") << 12.25L << 1 << "12.3";
    QTest::newRow("large with decimals") << 123456789.125L << 2 << "123456789.13";
    QTest::newRow("small fraction") << 0.004L << 2 << "0.00";
    QTest::newRow("zero") << 0.0L << 2 << "0.00";
}

void TestNumberText::fixed()
{
    QFETCH(long double, value);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(NumberText::fixed(value, decimals),
             QString(expected).replace(QLatin1Char('.'), TestSupport::decimalPoint()));
}

void TestNumberText::toFloat_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");
    // TestSupport::local writes the text with the user's separator and foreign with the other one,
    // which must be rejected.
    QTest::newRow("user's separator") << TestSupport::local(QStringLiteral("2.5")) << true << 2.5;
    QTest::newRow("whole") << QStringLiteral("431") << true << 431.0;
    QTest::newRow("blanks around") << QStringLiteral(" 7 ") << true << 7.0;
    QTest::newRow("negative") << TestSupport::local(QStringLiteral("-0.25")) << true << -0.25;
    QTest::newRow("the other separator") << TestSupport::foreign(QStringLiteral("2.5")) << false << 0.0;
    QTest::newRow("empty") << QString() << false << 0.0;
    QTest::newRow("letters") << QStringLiteral("abc") << false << 0.0;
}

void TestNumberText::toFloat()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, value);
    // A row passes either by parsing to the expected value when valid or by throwing StepError
    // with the exact message when not; a valid row that throws fails in the catch.
    try {
        const long double v = NumberText::toFloat(text);
        QVERIFY2(valid, "accepted a text that is no number");
        QCOMPARE(double(v), value);
    } catch (const StepError &e) {
        QVERIFY2(!valid, qPrintable(e.message()));
        QCOMPARE(e.message(), QStringLiteral("'%1' is not a valid floating point value").arg(text));
    }
}

void TestNumberText::toInteger_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qlonglong>("value");
    QTest::newRow("whole") << QStringLiteral("12") << true << 12LL;
    QTest::newRow("negative") << QStringLiteral("-3") << true << -3LL;
    QTest::newRow("decimal") << TestSupport::local(QStringLiteral("1.5")) << false << 0LL;
    QTest::newRow("empty") << QString() << false << 0LL;
}

void TestNumberText::toInteger()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(qlonglong, value);
    try {
        // An invalid row that parses without throwing would match the expected 0 here and then
        // fail on QVERIFY(valid).
        QCOMPARE(qlonglong(NumberText::toInteger(text)), value);
        QVERIFY(valid);
    } catch (const StepError &e) {
        QVERIFY2(!valid, qPrintable(e.message()));
        QCOMPARE(e.message(), QStringLiteral("'%1' is not a valid integer value").arg(text));
    }
}

void TestNumberText::divide_data()
{
    QTest::addColumn<double>("numerator");
    QTest::addColumn<double>("denominator");
    QTest::addColumn<QString>("error");
    QTest::newRow("ordinary") << 6.0 << 3.0 << QString();
    // 1/0 and 0/0 must throw, with messages that tell division by zero from an invalid operation,
    // instead of giving inf or NaN.
    QTest::newRow("by zero") << 1.0 << 0.0 << QStringLiteral("Floating point division by zero");
    QTest::newRow("zero by zero") << 0.0 << 0.0 << QStringLiteral("Invalid floating point operation");
}

void TestNumberText::divide()
{
    QFETCH(double, numerator);
    QFETCH(double, denominator);
    QFETCH(QString, error);
    try {
        // The ordinary row compares with plain double division: 6 / 3 = 2.
        QCOMPARE(double(NumberText::divide(numerator, denominator)), numerator / denominator);
        QVERIFY(error.isEmpty());
    } catch (const StepError &e) {
        QCOMPARE(e.message(), error);
    }
}

void TestNumberText::roundHalfEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qlonglong>("expected");
    // Exact halves go to the even neighbour: 2.5 to 2, 3.5 to 4, -2.5 to -2; values past the half
    // round normally.
    QTest::newRow("2.5") << 2.5 << 2LL;
    QTest::newRow("3.5") << 3.5 << 4LL;
    QTest::newRow("-2.5") << -2.5 << -2LL;
    QTest::newRow("2.6") << 2.6 << 3LL;
    QTest::newRow("-2.6") << -2.6 << -3LL;
}

void TestNumberText::roundHalfEven()
{
    QFETCH(double, value);
    QFETCH(qlonglong, expected);
    QCOMPARE(qlonglong(NumberText::roundHalfEven(value)), expected);
}

namespace {

QString significantText(double value)
{
    // The returned pointer marks the end of what was written, so end minus start is the length and
    // no terminator is needed.
    char text[NumberText::significantSize];
    return QString::fromLatin1(text, NumberText::significant(value, text) - text);
}

} // namespace

void TestNumberText::significant_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero drops its sign") << -0.0 << "0";
    QTest::newRow("short decimal") << 2.6 << "2.6";
    QTest::newRow("negative") << -515.7164 << "-515.7164";
    QTest::newRow("a third") << 1.0 / 3 << "0.333333333333333";
    // 0.1 + 0.2 is 0.30000000000000004 as a double; fifteen significant digits show it as 0.3.
    QTest::newRow("sum that misses") << 0.1 + 0.2 << "0.3";
    QTest::newRow("whole number") << 100.0 << "100";
    QTest::newRow("fifteen digits stay fixed") << 123456789012345.0 << "123456789012345";
    // A sixteen-digit integer has a decimal exponent of 15, not below the precision, so the text
    // takes exponent form.
    QTest::newRow("sixteen digits take an exponent") << 1234567890123456.0 << "1.23456789012346e+15";
    QTest::newRow("exact half goes up") << 1234567890123445.0 << "1.23456789012345e+15";
    // -292412377032120.5 is exact in a double; the half at the sixteenth digit goes away from
    // zero, to ...121.
    QTest::newRow("exact half of a negative goes down") << -292412377032120.5 << "-292412377032121";
    // 999999999999999.9 rounds to 1000000000000000, sixteen digits, so the exponent form gives
    // 1e+15.
    QTest::newRow("rounding carries into the exponent") << 999999999999999.9 << "1e+15";
    QTest::newRow("smallest fixed") << 0.0001 << "0.0001";
    // Below 1e-4 the decimal exponent falls under -4 and the text switches to exponent form.
    QTest::newRow("below it an exponent") << 0.00001 << "1e-05";
    QTest::newRow("three-digit exponent") << 1e100 << "1e+100";
    QTest::newRow("largest") << std::numeric_limits<double>::max() << "1.79769313486232e+308";
    // denorm_min is 2^-1074.
    QTest::newRow("smallest subnormal") << std::numeric_limits<double>::denorm_min() << "4.94065645841247e-324";
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "inf";
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << "-inf";
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "nan";
}

void TestNumberText::significant()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(significantText(value), expected);
}

// Any bit pattern, short decimals, exact halves at the 16th digit and
// subnormal values give the text Qt gives.
void TestNumberText::significantAgreesWithQt()
{
    // A fixed seed makes every run check the same values, so a failure can be repeated.
    QRandomGenerator random(20121);
    auto check = [](double value) {
        const QString expected = QString::number(value, 'g', 15);
        // On a mismatch the value is also printed in hexadecimal floating form, which shows its
        // exact bits.
        QVERIFY2(significantText(value) == expected,
                 qPrintable(QStringLiteral("%1: %2").arg(QString::number(value, 'a'), expected)));
    };
    for (int i = 0; i < 20000; ++i) {
        const quint64 bits = random.generate64();
        double any;
        // Random bit patterns spread over all exponents and can give subnormals, infinities and
        // NaNs.
        std::memcpy(&any, &bits, sizeof any);
        check(any);
        // Integers in [-1000000, 999999] divided by 10^0 to 10^7 give short decimals with no exact
        // binary form.
        check(double(qint64(random.bounded(2000000)) - 1000000) / std::pow(10.0, random.bounded(8)));
        // Integers from 10^15 to just under 10^16 have sixteen exact digits, so the sixteenth must
        // be rounded away; dividing by 16 is exact in binary and gives a different digit string.
        const double sixteenDigits =
            double(random.bounded(Q_UINT64_C(9000000000000000)) + Q_UINT64_C(1000000000000000));
        check(sixteenDigits);
        check(sixteenDigits / 16);
        // A whole number below 10^14 plus 0.5 is exact and puts an exact half at or past the
        // fifteenth digit.
        check(double(random.bounded(Q_UINT64_C(100000000000000))) + 0.5);
        // The top 52 random bits times 2^-1074 give subnormal values.
        check(std::ldexp(double(random.generate64() >> 12), -1074));
    }
}

QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"

/*
 * Converts between doubles and text in the sheet's number style, taking the decimal and digit
 * group separators from a NumberFormat. ToText writes at most 15 significant digits and switches
 * to a "d.dddE+XX" form when the decimal exponent falls outside -4..14. ToNumber tries the exact
 * fast path in SimpleFigure first. Otherwise it rebuilds the text as a C-form number and reads it
 * with ParsePlain. Format, ShortNumberText and GroupedNumberText write fixed, short exponent and
 * grouped text. The rest round half to even into range-checked integers and check integer and
 * float arithmetic, and every error is thrown as a Failure.
 */
#include "base/Numbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>

namespace brenta::numbers {

namespace {

// Digits kept by ToText and FirstDecimalDigit, and the most digits SimpleFigure accepts before
// handing the text to the general reader.
constexpr int kSignificantDigits = 15;
constexpr int kLargestPlainExponent = 14; // 999999999999999 is the largest plain number
constexpr int kSmallestPlainExponent = -4; // 0.0001 is the smallest plain magnitude
// Whole values with a magnitude below this take the plain integer shortcut in ToText and
// FirstDecimalDigit; 1e15 is the first whole number with 16 digits.
constexpr double kPlainWholeLimit = 1e15;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Always throws; the offending text is quoted in the message so the caller's input shows in the
// error.
[[noreturn]] void Fail(std::string_view what, std::string_view text)
{
    throw Failure(std::string(what) + ": \"" + std::string(text) + "\"");
}

// Reads a plain C-form number ("-12.5e3", digits and "." only); a value beyond the
// range of a 64-bit float is a Failure.
double ParsePlain(const std::string& plain, std::string_view original)
{
    double value = 0;
    const char* first = plain.data();
    const char* last = plain.data() + plain.size();
    // The general format accepts both fixed and exponent notation; a partial read is rejected
    // below by comparing ptr with last.
    auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    // Out of range covers both overflow and underflow. The long double re-read accepts only
    // magnitudes above 1 and up to kLargestWritten, so underflowing text such as "1e-400" and
    // anything beyond the written maximum still fail.
    if (ec == std::errc::result_out_of_range) {
        // The largest float is written rounded up to 15 digits (1.79769313486232E+308);
        // that text still has to read back as the largest float.
        long double wide = 0;
        auto [widePtr, wideEc] = std::from_chars(first, last, wide, std::chars_format::general);
        constexpr long double kLargestWritten = 1.79769313486232e308L;
        if (wideEc == std::errc() && widePtr == last && std::fabs(wide) > 1 && std::fabs(wide) <= kLargestWritten)
            return wide < 0 ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
        Fail("Number out of range", original);
    }
    if (ec != std::errc() || ptr != last)
        Fail("Not a number", original);
    // A non-finite result is reported the same way as an out-of-range one.
    if (!std::isfinite(value))
        Fail("Number out of range", original);
    return value;
}

// A non-zero finite value rounded to 15 significant digits: the digits d0 d1 ... d14
// and the decimal exponent of d0 (value = d0.d1d2... x 10^exponent).
struct Significant {
    // Exactly kSignificantDigits characters with no terminator, and trailing zeros kept; ToText
    // strips them itself.
    char digits[kSignificantDigits];
    // Decimal exponent of digits[0], e.g. 3 for 1234.5.
    int exponent;
    bool negative;
};

// Writes the value in scientific form with 14 digits after the point, which gives exactly 15
// digits, and copies them while skipping the point. For example, 1234.5 becomes
// "1.23450000000000e+03", so the digits are "123450000000000" and the exponent is 3.
Significant SignificantDigits(double value)
{
    char buffer[64];
    auto [ptr, ec] = std::to_chars(
        buffer, buffer + sizeof buffer, value, std::chars_format::scientific, kSignificantDigits - 1);
    if (ec != std::errc())
        throw Failure("Cannot write a number");
    std::string_view sci(buffer, static_cast<std::size_t>(ptr - buffer)); // "-d.ddddddddddddddde+XX"
    Significant result{};
    result.negative = sci.front() == '-';
    if (result.negative)
        sci.remove_prefix(1);
    const std::size_t ePos = sci.find('e');
    std::size_t n = 0;
    for (char c : sci.substr(0, ePos))
        if (IsDigit(c) && n < kSignificantDigits)
            result.digits[n++] = c;
    std::string_view expText = sci.substr(ePos + 1);
    // from_chars for an int rejects a leading '+', so the sign is dropped before the exponent is
    // read.
    if (!expText.empty() && expText.front() == '+')
        expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), result.exponent);
    return result;
}

// For example, 1e15 has exponent 15 and 0.00001 has exponent -5, so both take the E form, while
// 0.0001 (exponent -4) is written plainly.
bool IsExponentForm(int exponent) { return exponent > kLargestPlainExponent || exponent < kSmallestPlainExponent; }

// Writes exactly decimals digits after a '.' point. If the text does not fit the 400-character
// buffer, for example when many decimals are asked for, a Failure is thrown.
std::string FixedDecimals(double value, int decimals)
{
    if (!std::isfinite(value))
        throw Failure("Cannot format a number that is not finite");
    char buffer[400];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (ec != std::errc())
        throw Failure("Number too large to format");
    std::string text(buffer, ptr);
    // A value that rounds to zero is shown without a sign.
    if (!text.empty() && text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    return text;
}

} // namespace

std::string ToText(double value, const NumberFormat& fmt)
{
    if (!std::isfinite(value))
        throw Failure("Cannot write a number that is not finite");
    // Covers both +0 and -0, so no "-0" is ever written.
    if (value == 0)
        return "0";
    // Whole numbers below 10^15 have at most 15 digits: written exactly, and fast,
    // since every waste, total and level in the sheet is one.
    if (std::fabs(value) < kPlainWholeLimit && value == std::trunc(value))
        return std::to_string(static_cast<long long>(value));

    const Significant sig = SignificantDigits(value);
    const bool negative = sig.negative;
    const int exponent = sig.exponent;
    std::string digits(sig.digits, kSignificantDigits);
    // At least one digit is kept, so "100000000000000" becomes "1".
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out;
    if (negative)
        out += '-';
    // Mantissa, then 'E', sign and an exponent padded to two digits: 1.5e20 gives "1.5E+20" and
    // 1e-5 gives "1E-05", with fmt.decSep as the mark.
    if (IsExponentForm(exponent)) {
        out += digits[0];
        if (digits.size() > 1) {
            out += fmt.decSep;
            out.append(digits, 1, std::string::npos);
        }
        out += 'E';
        out += exponent < 0 ? '-' : '+';
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10)
            out += '0';
        out += std::to_string(magnitude);
    } else if (exponent >= 0) {
        const auto wholeDigits = static_cast<std::size_t>(exponent) + 1;
        // Reached by non-whole values whose 15 digits leave no fraction. For example,
        // 123456789012345.6 rounds to digits "123456789012346", which exactly fill the 15 whole
        // places.
        if (digits.size() <= wholeDigits) {
            out += digits;
            out.append(wholeDigits - digits.size(), '0');
        } else {
            out.append(digits, 0, wholeDigits);
            out += fmt.decSep;
            out.append(digits, wholeDigits, std::string::npos);
        }
    } else {
        // Exponents -1 to -4 need -exponent-1 zeros after the mark: 0.00125 has exponent -3, so it
        // becomes "0." + "00" + "125".
        out += '0';
        out += fmt.decSep;
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    }
    return out;
}

namespace {

// The figures the player's files hold by the thousand ("2.35", "-12", "11294"):
// a sign, at most 15 digits and at most one decimal mark, nothing else. Their
// digits as a whole number (below 2^53) and the power of ten (at most 10^15) are
// both exact in a 64-bit float, so the one division rounds once, to the same
// float the general reader gives the text. Anything else is left to that reader.
std::optional<double> SimpleFigure(std::string_view s, char decSep)
{
    // Indexed by the number of decimals. The 15-digit cap keeps that number from 0 to 15.
    static constexpr double kPowersOfTen[]
        = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::size_t i = 0;
    const bool negative = !s.empty() && s[0] == '-';
    // A lone sign has no digits and is rejected at the count check. Blanks are not accepted here,
    // so padded text goes to ToNumber's general path.
    if (!s.empty() && (s[0] == '-' || s[0] == '+'))
        ++i;
    std::uint64_t digits = 0;
    int count = 0;
    int decimals = -1; // digits after the decimal mark; -1 before it
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (IsDigit(c)) {
            // The 16th digit would break the exactness argument, so such text goes to the general
            // reader.
            if (++count > kSignificantDigits)
                return std::nullopt;
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
            if (decimals >= 0)
                ++decimals;
        } else if (c == decSep && decimals < 0) {
            decimals = 0;
        } else {
            return std::nullopt;
        }
    }
    if (count == 0)
        return std::nullopt;
    // For example, "-12.5" gives 125 digits with 1 decimal, so 125 / 10 = 12.5, which is then
    // negated.
    const double value = static_cast<double>(digits) / kPowersOfTen[decimals < 0 ? 0 : decimals];
    return negative ? -value : value;
}

} // namespace

// Falls back from SimpleFigure to a strict parse. Spaces and tabs are trimmed at both ends, and
// '+' is dropped. Digit groups, one decimal mark and an E exponent are translated into the C form
// that ParsePlain reads. Errors quote the untrimmed text.
double ToNumber(std::string_view text, const NumberFormat& fmt)
{
    if (const std::optional<double> simple = SimpleFigure(text, fmt.decSep))
        return *simple;
    std::string_view s = text;
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);

    std::string plain;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-')
            plain += '-';
        ++i;
    }

    // Whole part: plain digits, or groups of three digits after the first group.
    std::size_t mantissaDigits = 0;
    std::size_t groupDigits = 0;
    bool grouped = false;
    while (i < s.size()) {
        if (IsDigit(s[i])) {
            plain += s[i];
            ++groupDigits;
            ++mantissaDigits;
            ++i;
        } else if (s[i] == fmt.digSep && fmt.digSep != fmt.decSep) {
            // The first group must have one to three digits and every later group exactly three.
            // With ',' as separator, "1,234,567" passes, "1234,567" fails at its separator, and
            // ",123" fails because its first group is empty.
            const bool firstGroupOk = grouped ? groupDigits == 3 : (groupDigits >= 1 && groupDigits <= 3);
            if (!firstGroupOk)
                Fail("Misplaced digit group separator", text);
            grouped = true;
            groupDigits = 0;
            ++i;
        } else {
            break;
        }
    }
    // Catches a short or empty last group, as in "1,23" or "1,".
    if (grouped && groupDigits != 3)
        Fail("Misplaced digit group separator", text);

    // The fraction takes plain digits only; group separators after the mark stop the number and
    // are then rejected as trailing text.
    if (i < s.size() && s[i] == fmt.decSep) {
        plain += '.';
        ++i;
        while (i < s.size() && IsDigit(s[i])) {
            plain += s[i];
            ++mantissaDigits;
            ++i;
        }
    }
    // At least one digit is needed in the whole part or the fraction, so ".", "-" and "E5" are not
    // numbers.
    if (mantissaDigits == 0)
        Fail("Not a number", text);

    // An 'E' must be followed by digits after an optional sign, so "2E" fails here, unlike in
    // LeadingNumber.
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        plain += 'e';
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            if (s[i] == '-')
                plain += '-';
            ++i;
        }
        std::size_t expDigits = 0;
        while (i < s.size() && IsDigit(s[i])) {
            plain += s[i];
            ++expDigits;
            ++i;
        }
        if (expDigits == 0)
            Fail("Not a number", text);
    }
    // Anything left over, such as "12abc", rejects the whole text.
    if (i != s.size())
        Fail("Not a number", text);
    return ParsePlain(plain, text);
}

// Before the strict parse, each mark from kMarks that sits between two digits is replaced with
// fmt.digSep. ToNumber's group rules still apply, so with ',' as separator "1 234" reads as 1234.
// A mark not between digits is copied unchanged and usually makes the parse fail.
double ToNumberAnyGroups(std::string_view text, const NumberFormat& fmt)
{
    static constexpr std::string_view kMarks[] = {" ", "\xC2\xA0", "\xE2\x80\xAF", "'"};
    std::string grouped;
    grouped.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        if (i > 0 && IsDigit(text[i - 1])) {
            for (const std::string_view mark : kMarks) {
                const std::size_t next = i + mark.size();
                // The mark must be followed by a digit as well; the check on next keeps a mark at
                // the very end from being replaced.
                if (text.substr(i).starts_with(mark) && next < text.size() && IsDigit(text[next])) {
                    grouped += fmt.digSep;
                    i = next;
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced)
            grouped += text[i++];
    }
    return ToNumber(grouped, fmt);
}

// Guesses whether '.' or ',' is the decimal mark of a figure, or returns nothing when the text
// cannot tell. Leading blanks and one sign are skipped, and only the text before the first 'E' or
// 'e' is examined.
std::optional<char> DecimalMarkOf(std::string_view figure)
{
    std::string_view s = figure;
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    if (!s.empty() && (s.front() == '+' || s.front() == '-'))
        s.remove_prefix(1);
    s = s.substr(0, s.find_first_of("Ee"));
    const std::size_t lastDot = s.rfind('.');
    const std::size_t lastComma = s.rfind(',');
    if (lastDot == std::string_view::npos && lastComma == std::string_view::npos)
        return std::nullopt;
    // With both marks present, the later one is decimal: "1,234.5" gives '.'.
    if (lastDot != std::string_view::npos && lastComma != std::string_view::npos)
        return lastDot > lastComma ? '.' : ',';
    const char mark = lastDot != std::string_view::npos ? '.' : ',';
    const char other = mark == '.' ? ',' : '.';
    const std::size_t first = s.find(mark);
    const std::size_t last = mark == '.' ? lastDot : lastComma;
    // A mark that appears more than once must be a group separator, so "1.234.567" gives ','.
    if (first != last)
        return other;
    const std::string_view whole = s.substr(0, first);
    std::size_t after = 0;
    while (first + 1 + after < s.size() && IsDigit(s[first + 1 + after]))
        ++after;
    // A digit group follows a first group of one to three digits that does not
    // start with 0, and holds exactly three digits.
    if (after != 3 || whole.empty() || whole.size() > 3 || whole.front() == '0')
        return mark;
    return std::nullopt;
}

// Reads the number at the start of text and ignores whatever follows. It skips spaces, tabs and
// line breaks, accepts '.' only as the mark and no digit groups, and returns 0 when no digit is
// found. For example, "12.5kg" gives 12.5 and "-.5x" gives -0.5. Out-of-range text such as "1e999"
// still throws through ParsePlain.
double LeadingNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (IsBlank(text[i]) || text[i] == '\n' || text[i] == '\r'))
        ++i;
    std::string plain;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            plain += '-';
        ++i;
    }
    std::size_t mantissaDigits = 0;
    while (i < text.size() && IsDigit(text[i])) {
        plain += text[i++];
        ++mantissaDigits;
    }
    if (i < text.size() && text[i] == '.') {
        plain += '.';
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            plain += text[i++];
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        return 0;
    // An exponent counts only when digits follow it: "2E" is 2, "2E3" is 2000.
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            if (text[j] == '-')
                exponent += '-';
            ++j;
        }
        // The exponent text is built aside and added only when a digit follows, so an unfinished
        // exponent is left unread instead of failing.
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j]))
                exponent += text[j++];
            plain += exponent;
        }
    }
    return ParsePlain(plain, text);
}

// Accepts only three pattern kinds: ".", "###,##0.00", and "0." followed by one or more zeros,
// where the number of zeros is the number of decimals. Any other pattern, including a bare "0.",
// throws.
std::string Format(double value, std::string_view pattern, const NumberFormat& fmt)
{
    // Returns the locale's decimal mark itself, not a number.
    if (pattern == ".")
        return std::string(1, fmt.decSep);

    const bool grouped = pattern == "###,##0.00";
    int decimals = -1;
    if (grouped) {
        decimals = 2;
    } else if (pattern.size() >= 3 && pattern.substr(0, 2) == "0."
        && pattern.find_first_not_of('0', 2) == std::string_view::npos) {
        decimals = static_cast<int>(pattern.size() - 2);
    }
    if (decimals < 0)
        throw Failure("Unknown number format \"" + std::string(pattern) + "\"");

    std::string text = FixedDecimals(value, decimals);
    // FixedDecimals always writes '.', so the point position found here also marks the end of the
    // whole part for grouping.
    const std::size_t point = text.find('.');
    if (point != std::string::npos)
        text[point] = fmt.decSep;
    // For example, -1234567.891 is written "-1234567.89", its whole part becomes "1,234,567", and
    // the sign and fraction are put back around it, giving "-1,234,567.89" with ',' as separator.
    if (grouped) {
        const std::size_t wholeStart = text[0] == '-' ? 1 : 0;
        const std::size_t wholeEnd = point == std::string::npos ? text.size() : point;
        std::string whole = text.substr(wholeStart, wholeEnd - wholeStart);
        std::string withGroups;
        for (std::size_t k = 0; k < whole.size(); ++k) {
            // A separator goes before every digit whose count of remaining digits is a multiple of
            // three.
            if (k > 0 && (whole.size() - k) % 3 == 0)
                withGroups += fmt.digSep;
            withGroups += whole[k];
        }
        text = text.substr(0, wholeStart) + withGroups + text.substr(wholeEnd);
    }
    return text;
}

// Writes digits significant digits in exponent form. Trailing zeros are dropped, along with a
// point left bare, and the exponent is padded to two digits. For example, 1234.5 at three digits
// gives "1.23E+03", and 1000 at three digits goes "1.00e+03" to "1." to "1E+03".
std::string ShortNumberText(double value, int digits, const NumberFormat& fmt)
{
    if (!std::isfinite(value))
        throw Failure("Cannot write a number that is not finite");
    if (digits < 1 || digits > kSignificantDigits)
        throw Failure("A short number has 1 to 15 digits, not " + std::to_string(digits));
    char buffer[64];
    auto [ptr, ec]
        = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, digits - 1);
    if (ec != std::errc())
        throw Failure("Cannot write a number");
    const std::string_view sci(buffer, static_cast<std::size_t>(ptr - buffer)); // "-d.ddde+XX"
    const std::size_t ePos = sci.find('e');
    std::string mantissa(sci.substr(0, ePos));
    // With one digit, to_chars writes no point, and the mantissa is left as it is.
    if (mantissa.find('.') != std::string::npos) {
        while (mantissa.back() == '0')
            mantissa.pop_back();
        if (mantissa.back() == '.')
            mantissa.pop_back();
        else
            mantissa[mantissa.find('.')] = fmt.decSep;
    }
    std::string_view exponent = sci.substr(ePos + 1);
    const char sign = exponent.front() == '-' ? '-' : '+';
    if (exponent.front() == '-' || exponent.front() == '+')
        exponent.remove_prefix(1);
    std::string expDigits(exponent);
    if (expDigits.size() < 2)
        expDigits.insert(0, 1, '0');
    return mantissa + "E" + sign + expDigits;
}

// Inserts fmt.digSep into the whole part of text that is an optional sign, digits, and optionally
// the decimal mark followed by at least one digit. Any other text is returned unchanged, so "12."
// and "1.5e3" are not grouped. For example, "-1234567,5" with ',' as mark and '.' as separator
// gives "-1.234.567,5".
std::string GroupedNumberText(std::string_view text, const NumberFormat& fmt)
{
    std::size_t wholeStart = !text.empty() && (text.front() == '-' || text.front() == '+') ? 1 : 0;
    std::size_t wholeEnd = wholeStart;
    while (wholeEnd < text.size() && IsDigit(text[wholeEnd]))
        ++wholeEnd;
    if (wholeEnd == wholeStart)
        return std::string(text);
    if (wholeEnd < text.size()) {
        // Only a decimal part may follow: digits after the locale's separator.
        if (text[wholeEnd] != fmt.decSep || wholeEnd + 1 == text.size())
            return std::string(text);
        for (std::size_t i = wholeEnd + 1; i < text.size(); ++i)
            if (!IsDigit(text[i]))
                return std::string(text);
    }
    std::string grouped(text.substr(0, wholeStart));
    const std::size_t length = wholeEnd - wholeStart;
    for (std::size_t i = 0; i < length; ++i) {
        if (i > 0 && (length - i) % 3 == 0)
            grouped += fmt.digSep;
        grouped += text[wholeStart + i];
    }
    grouped += text.substr(wholeEnd);
    return grouped;
}

// For example, 2.5 gives 2, 3.5 gives 4, and -0.5 gives -0.
double RoundHalfEven(double value)
{
    if (!std::isfinite(value))
        throw Failure("Cannot round a number that is not finite");
    // nearbyint rounds in the default mode, to nearest with ties to even.
    return std::nearbyint(value);
}

std::int16_t ToInt16(double value)
{
    const double r = RoundHalfEven(value);
    // The range is checked after rounding: 32767.4 gives 32767, but 32767.5 ties to the even 32768
    // and throws.
    if (r < std::numeric_limits<std::int16_t>::min() || r > std::numeric_limits<std::int16_t>::max())
        throw Failure("Overflow: " + std::to_string(r) + " does not fit 16 bits");
    return static_cast<std::int16_t>(r);
}

std::int32_t ToInt32(double value)
{
    const double r = RoundHalfEven(value);
    if (r < std::numeric_limits<std::int32_t>::min() || r > std::numeric_limits<std::int32_t>::max())
        throw Failure("Overflow: " + std::to_string(r) + " does not fit 32 bits");
    return static_cast<std::int32_t>(r);
}

std::int64_t ToInt64(double value)
{
    const double r = RoundHalfEven(value);
    // 2^63 is exactly representable; every double below it and above -2^63 fits.
    constexpr double kLimit = 9223372036854775808.0;
    // The upper bound is exclusive because 2^63 itself is out of range, while -2^63 is allowed.
    if (r < -kLimit || r >= kLimit)
        throw Failure("Overflow: " + std::to_string(r) + " does not fit 64 bits");
    return static_cast<std::int64_t>(r);
}

// The text is parsed with ToNumber's rules and then rounded half to even, so "2.5" gives 2 and
// "1,234" gives 1234 when ',' groups.
std::int16_t TextToInt16(std::string_view text, const NumberFormat& fmt) { return ToInt16(ToNumber(text, fmt)); }
std::int32_t TextToInt32(std::string_view text, const NumberFormat& fmt) { return ToInt32(ToNumber(text, fmt)); }

namespace {
[[noreturn]] void Overflow() { throw Failure("Overflow in integer arithmetic"); }
} // namespace

std::int32_t Add32(std::int32_t a, std::int32_t b)
{
    std::int32_t r = 0;
    // The builtin computes the exact result and reports whether it fits the type of r, so no
    // wrapped value is ever returned.
    if (__builtin_add_overflow(a, b, &r))
        Overflow();
    return r;
}

std::int32_t Sub32(std::int32_t a, std::int32_t b)
{
    std::int32_t r = 0;
    if (__builtin_sub_overflow(a, b, &r))
        Overflow();
    return r;
}

std::int32_t Mul32(std::int32_t a, std::int32_t b)
{
    std::int32_t r = 0;
    if (__builtin_mul_overflow(a, b, &r))
        Overflow();
    return r;
}

std::int16_t Add16(std::int16_t a, std::int16_t b)
{
    std::int16_t r = 0;
    if (__builtin_add_overflow(a, b, &r))
        Overflow();
    return r;
}

std::int16_t Mul16(std::int16_t a, std::int16_t b)
{
    std::int16_t r = 0;
    // For 16-bit operands the check is against int16 as well, so 200 * 200 = 40000 throws even
    // though the promoted product fits an int.
    if (__builtin_mul_overflow(a, b, &r))
        Overflow();
    return r;
}

double Finite(double value)
{
    if (!std::isfinite(value))
        throw Failure("Arithmetic result is not a finite number");
    return value;
}

std::string IntText(std::int64_t value) { return std::to_string(value); }

// Returns the first digit after the decimal mark in the text ToText writes, or a zero char when
// ToText writes a whole number. In exponent form this is the mantissa's digit, not the value's.
char FirstDecimalDigit(double value)
{
    if (!std::isfinite(value))
        throw Failure("Cannot write a number that is not finite");
    if (value == 0 || (std::fabs(value) < kPlainWholeLimit && value == std::trunc(value)))
        return 0;
    const Significant sig = SignificantDigits(value);
    // A digit that ToText would drop as a trailing zero is '0' here: never a 5 either way.
    if (IsExponentForm(sig.exponent))
        return sig.digits[1]; // "d0.d1...E+XX"
    if (sig.exponent >= 0)
        return sig.exponent + 1 < kSignificantDigits ? sig.digits[sig.exponent + 1] : '\0';
    // For example, 0.25 (exponent -1) gives '2', and 0.025 gives '0' because it is written
    // "0.025".
    return sig.exponent == -1 ? sig.digits[0] : '0'; // "0.d0..." or "0.0..."
}

} // namespace brenta::numbers

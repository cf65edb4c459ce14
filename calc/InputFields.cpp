/*
 * Decides which keys and whole texts the run count and price boxes take, and reads typed cells
 * into values, each reading giving either a value or a reason for the player. The cell readers
 * trim outer spaces and tabs, check the text's shape character by character before converting it,
 * and check the range after, so a conversion only meets text of the expected shape.
 */
#include "calc/InputFields.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "base/Failure.h"

namespace brenta::fields {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Only spaces and tabs count as outer blanks; a text of blanks alone gives an empty view.
std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

bool RunsKeyPasses(int c) { return c == kBackspace || (c >= '0' && c <= '9'); }

// Each clause shuts one gap between the allowed codes: with '.' (46) as separator, Tab (9) fails
// the second clause, '-' (45) the third and '/' (47) the fourth, while 46 itself passes them all.
bool PriceKeyPasses(int c, std::int16_t decSepASCII, std::string_view boxText)
{
    // The separator's code lies between Enter and the digits, so the key ranges
    // below read as: Backspace, Enter, the separator, the digits.
    const bool passes = c >= kBackspace && (c <= kBackspace || c >= kEnter) && (c <= kEnter || c >= decSepASCII)
        && (c <= decSepASCII || c > '/') && c <= '9';
    if (!passes)
        return false;
    return c != decSepASCII || boxText.find(static_cast<char>(decSepASCII)) == std::string_view::npos;
}

// An empty text passes, since all_of is true on no characters; IsPriceText likewise accepts an
// empty text.
bool IsRunsText(std::string_view text) { return std::all_of(text.begin(), text.end(), IsDigit); }

bool IsPriceText(std::string_view text, char decSep)
{
    return std::all_of(text.begin(), text.end(), [decSep](char c) { return IsDigit(c) || c == decSep; })
        && std::count(text.begin(), text.end(), decSep) <= 1;
}

std::optional<double> PriceFromBox(std::string_view boxText, const NumberFormat& fmt)
{
    if (boxText.empty())
        return 0.0;
    try {
        return numbers::ToNumber(boxText, fmt);
    } catch (const Failure&) {
        return std::nullopt;
    }
}

} // namespace brenta::fields

namespace brenta::fields {

Reading<std::int32_t> ReadRuns(std::string_view text)
{
    const std::string_view t = Trimmed(text);
    const std::string why = "\"" + std::string(text) + "\" is no run count: type a whole number from 1 to "
        + numbers::IntText(kMaxRuns) + ".";
    // Digits only: a fraction, a sign or a digit group is no count of runs.
    if (t.empty() || t.size() > 7 || !std::all_of(t.begin(), t.end(), IsDigit))
        return {std::nullopt, why};
    // Seven digits at most keeps stoi within int range (9999999 at most); the range check then
    // refuses 0 and anything above kMaxRuns, so "0" and "2000000" both give the reason.
    const std::int32_t runs = std::stoi(std::string(t));
    if (runs < 1 || runs > kMaxRuns)
        return {std::nullopt, why};
    return {runs, {}};
}

Reading<std::optional<std::int32_t>> ReadLevel(std::string_view text)
{
    const std::string_view t = Trimmed(text);
    if (t.empty())
        return {std::optional<std::int32_t>(), {}};
    const std::string why = "\"" + std::string(text)
        + "\" is no level: type a whole number, or clear the cell for the owned blueprint's level.";
    // A single leading minus is stripped for the digit check only; stoll reads the whole text,
    // sign included. Ten digits fit in a long long, so "-2147483649" converts and is then refused
    // by the 32-bit range check.
    const std::string_view digits = t.front() == '-' ? t.substr(1) : t;
    if (digits.empty() || digits.size() > 10 || !std::all_of(digits.begin(), digits.end(), IsDigit))
        return {std::nullopt, why};
    const long long level = std::stoll(std::string(t));
    if (level < INT32_MIN || level > INT32_MAX)
        return {std::nullopt, why};
    return {std::optional<std::int32_t>(static_cast<std::int32_t>(level)), {}};
}

Reading<double> ReadFigure(std::string_view text, const NumberFormat& fmt, std::string_view what)
{
    const std::string_view t = Trimmed(text);
    // An empty cell returns value and reason both empty, unlike a rejected one, which always
    // carries a reason.
    if (t.empty())
        return {};
    const std::string why = "\"" + std::string(text) + "\" is no " + std::string(what)
        + ": type a number from 0 to " + numbers::GroupedNumberText(numbers::ToText(kMaxFigure, fmt), fmt)
        + ", with \"" + std::string(1, fmt.decSep) + "\" as the decimal separator.";
    double value = 0;
    try {
        value = numbers::ToNumber(t, fmt);
    } catch (const Failure&) {
        return {std::nullopt, why};
    }
    // A ToNumber Failure and an out-of-range value give the same reason, which shows kMaxFigure
    // with digit groups.
    if (!std::isfinite(value) || value < 0 || value > kMaxFigure)
        return {std::nullopt, why};
    return {value, {}};
}

} // namespace brenta::fields

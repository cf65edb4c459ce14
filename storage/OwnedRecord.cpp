/*
 * Reads and builds owned records, whose text is a type ID, an ML and a PL joined by "{". Read
 * splits that text and keeps each field's text beside its whole-number value, or none when the
 * field is no number. Record and WithBox join numbers into that text and pass it back through
 * Read, so a built record takes the same path as a read one. WithBox keeps the other level from
 * the old record and returns the old record unchanged when any step throws a Failure.
 */
#include "storage/OwnedRecord.h"

#include <algorithm>
#include <optional>

#include "base/Failure.h"
#include "base/Text.h"

namespace brenta::owned {

namespace {

std::optional<std::int32_t> WholeNumber(std::string_view field, const NumberFormat& fmt)
{
    // A field of other characters than a number's is none, said without the cost
    // of a failure: a hand-edited file may hold words in every line.
    const bool numberBytes = std::all_of(field.begin(), field.end(), [&fmt](char c) {
        return (c >= '0' && c <= '9') || c == ' ' || c == '\t' || c == '+' || c == '-' || c == 'e' || c == 'E'
            || c == fmt.decSep || c == fmt.digSep;
    });
    // A field with no digit at all, such as "e" or "-", is refused here too, so TextToInt32 only
    // sees fields holding a digit.
    if (!numberBytes || std::none_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    try {
        return numbers::TextToInt32(field, fmt);
    } catch (const Failure&) {
        return std::nullopt;
    }
}

OwnedRecord Join(std::string_view typeId, std::int64_t ml, std::int64_t pl, const NumberFormat& fmt)
{
    return Read(std::string(typeId) + "{" + numbers::IntText(ml) + "{" + numbers::IntText(pl), fmt);
}

} // namespace

OwnedRecord Read(std::string text, const NumberFormat& fmt)
{
    OwnedRecord record;
    {
        const auto fields = text::Split(text, '{');
        record.typeId = WholeNumber(fields[0], fmt);
        if (fields.size() > 1)
            record.ml = OwnedLevel{std::string(fields[1]), WholeNumber(fields[1], fmt)};
        if (fields.size() > 2)
            record.pl = OwnedLevel{std::string(fields[2]), WholeNumber(fields[2], fmt)};
        // Three fields make a complete record; fields after the third are ignored and still count
        // as complete.
        record.complete = fields.size() >= 3;
    }
    record.text = std::move(text);
    return record;
}

std::int32_t Value(const OwnedLevel& level)
{
    if (!level.value)
        throw Failure("Owned level that is no whole number: \"" + level.text + "\"");
    return *level.value;
}

std::int32_t LevelFromBox(std::string_view boxText) { return numbers::ToInt32(numbers::LeadingNumber(boxText)); }

OwnedRecord Record(
    std::string_view typeId, std::string_view mlBox, std::string_view plBox, const NumberFormat& fmt)
{
    return Join(typeId, LevelFromBox(mlBox), LevelFromBox(plBox), fmt);
}

OwnedRecord WithBox(
    const OwnedRecord& old, std::string_view typeId, Box box, std::string_view boxText, const NumberFormat& fmt)
{
    try {
        const std::int32_t typed = LevelFromBox(boxText);
        if (box == Box::ML)
            return Join(typeId, typed, numbers::ToInt16(Value(old.pl)), fmt);
        return Join(typeId, numbers::ToInt16(Value(old.ml)), typed, fmt);
    } catch (const Failure&) {
        return old;
    }
}

} // namespace brenta::owned

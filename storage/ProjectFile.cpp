/*
 * Reads and writes the project file. ReadProject checks the header line, then splits each
 * non-empty line at "{" and chooses by its first field. Each field helper throws through Bad with
 * the line's number, so one bad line ends the whole read and nothing is returned. ProjectText
 * writes the same kinds back in a fixed order with "." as the decimal point. Normalised passes
 * each finite figure through that written form, so a held project equals what a save and a read
 * would give.
 */
#include "storage/ProjectFile.h"

#include <cmath>

#include "base/Failure.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "catalogue/Catalogue.h"
#include "storage/TextFile.h"

namespace brenta::storage {

namespace {

// Slots are numbered from 0, so the highest type ID is one below their count.
constexpr std::int32_t kMaxTypeId = kTypeIdSlots - 1;

// A line that cannot be read: its number (counted from 1) and why.
[[noreturn]] void Bad(std::size_t line, const std::string& why)
{
    throw Failure("The project file cannot be read: line " + std::to_string(line) + " " + why + ".");
}

std::int32_t Whole(std::string_view text, std::size_t line, const char* what)
{
    try {
        // Only digits and "-" pass, so "+5", " 5" or "5.0" are refused before any conversion. The
        // throw lands in the catch below, so every refusal gives the same message.
        if (text.empty() || text.find_first_not_of("-0123456789") != std::string_view::npos)
            throw Failure("not a whole number");
        return numbers::TextToInt32(text, numbers::kDotFormat);
    } catch (const Failure&) {
        // Bad never returns, so no value is needed after the catch.
        Bad(line, std::string("has a ") + what + " that is no whole number (\"" + std::string(text) + "\")");
    }
}

std::int32_t TypeId(std::string_view text, std::size_t line)
{
    const std::int32_t id = Whole(text, line, "type ID");
    // A negative ID, or one past kMaxTypeId, names no slot and ends the read.
    if (id < 0 || id > kMaxTypeId)
        Bad(line, "names type ID " + std::to_string(id) + ", which no item has");
    return id;
}

std::optional<std::int32_t> Level(std::string_view text, std::size_t line, const char* what)
{
    // An empty field means no level was typed for the job; ProjectText writes an empty level as an
    // empty field, so the two match.
    if (text.empty())
        return std::nullopt; // the owned record's level
    // A negative level is one the sheet computes with, so the project keeps it too.
    return Whole(text, line, what);
}

double Amount(std::string_view text, std::size_t line, const char* what)
{
    double value = 0;
    try {
        value = numbers::ToNumber(text, numbers::kDotFormat);
    } catch (const Failure&) {
        Bad(line, std::string("has a ") + what + " that is no number (\"" + std::string(text) + "\")");
    }
    // A NaN or an infinity fails isfinite and is refused like a negative value.
    if (!std::isfinite(value) || value < 0)
        Bad(line, std::string("has a ") + what + " below zero");
    return value;
}

void Fields(const std::vector<std::string_view>& fields, std::size_t count, std::size_t line)
{
    // The count must be exact: more fields fail as well as fewer.
    if (fields.size() != count)
        Bad(line, "has " + std::to_string(fields.size()) + " fields where " + std::to_string(count) + " belong");
}

std::string Figure(double value) { return numbers::ToText(value, numbers::kDotFormat); }

} // namespace

ProjectData ReadProject(std::string_view content, std::vector<std::size_t>* jobLines)
{
    // Cleared first so the vector holds only this read's lines; if a Failure ends the read, it
    // keeps the lines pushed before the bad one.
    if (jobLines)
        jobLines->clear();
    ProjectData project;
    std::size_t number = 0;
    bool headed = false;
    ForEachLine(content, [&](std::string_view line) {
        // Every line is counted, the header and blank lines too, so a message's number is the
        // line's place in the file counted from 1.
        ++number;
        if (!headed) {
            if (line != kProjectHeader)
                throw Failure(
                    "This is no project file: its first line is not \"" + std::string(kProjectHeader) + "\".");
            headed = true;
            return;
        }
        // A blank line after the header is skipped, but it still counts in number.
        if (line.empty())
            return;
        const auto fields = text::Split(line, '{');
        const std::string_view kind = fields[0];
        if (kind == "job") {
            Fields(fields, 5, number);
            ProjectJob job;
            job.blueprint = TypeId(fields[1], number);
            job.runs = Whole(fields[2], number, "run count");
            // Zero or negative runs are refused.
            if (job.runs < 1)
                Bad(number, "has " + std::to_string(job.runs) + " runs; a job has at least one");
            job.ml = Level(fields[3], number, "ML");
            job.pl = Level(fields[4], number, "PL");
            project.jobs.push_back(job);
            if (jobLines)
                jobLines->push_back(number);
        } else if (kind == "stock") {
            Fields(fields, 3, number);
            // A later line for the same type ID overwrites the earlier one; the same holds for
            // flips, sales and bought.
            project.stock[TypeId(fields[1], number)] = Amount(fields[2], number, "quantity");
        } else if (kind == "flip") {
            Fields(fields, 3, number);
            const std::int32_t id = TypeId(fields[1], number);
            if (fields[2] != "build" && fields[2] != "buy")
                Bad(number, "chooses \"" + std::string(fields[2]) + "\" where \"build\" or \"buy\" belongs");
            // True means build and false means buy; the check above has already refused any other
            // word.
            project.flips[id] = fields[2] == "build";
        } else if (kind == "sale") {
            Fields(fields, 3, number);
            project.salePrices[TypeId(fields[1], number)] = Amount(fields[2], number, "sale price");
        } else if (kind == "bought") {
            Fields(fields, 3, number);
            project.bought[TypeId(fields[1], number)] = Amount(fields[2], number, "quantity");
        } else {
            Bad(number, "is no job, stock, flip, sale or bought line");
        }
    });
    return project;
}

std::string ProjectText(const ProjectData& project)
{
    // Jobs keep their order. The maps iterate in ascending type ID, so the same project always
    // gives the same text.
    std::string text = std::string(kProjectHeader) + "\r\n";
    // An empty level is written as an empty field, which Level reads back as none.
    const auto level
        = [](const std::optional<std::int32_t>& l) { return l ? numbers::IntText(*l) : std::string(); };
    for (const ProjectJob& job : project.jobs)
        text += "job{" + numbers::IntText(job.blueprint) + '{' + numbers::IntText(job.runs) + '{' + level(job.ml)
            + '{' + level(job.pl) + "\r\n";
    for (const auto& [id, quantity] : project.stock)
        text += "stock{" + numbers::IntText(id) + '{' + Figure(quantity) + "\r\n";
    for (const auto& [id, build] : project.flips)
        text += "flip{" + numbers::IntText(id) + '{' + (build ? "build" : "buy") + "\r\n";
    for (const auto& [id, price] : project.salePrices)
        text += "sale{" + numbers::IntText(id) + '{' + Figure(price) + "\r\n";
    for (const auto& [id, quantity] : project.bought)
        text += "bought{" + numbers::IntText(id) + '{' + Figure(quantity) + "\r\n";
    return text;
}

ProjectData Normalised(ProjectData project)
{
    // Each finite value becomes the value its written text reads back as. Non-finite values are
    // left as they are rather than passed to Figure. Jobs and flips hold no figures, so they need
    // no pass.
    const auto normalise = [](std::map<std::int32_t, double>& figures) {
        for (auto& [id, value] : figures)
            if (std::isfinite(value))
                value = numbers::ToNumber(Figure(value), numbers::kDotFormat);
    };
    normalise(project.stock);
    normalise(project.salePrices);
    normalise(project.bought);
    return project;
}

} // namespace brenta::storage

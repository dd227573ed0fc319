// twdiff BEFORE [STAGE...] AFTER: compares the games in two directories record by record,
// names the fields of each record that differ, and tells from the snapshots between them
// why: what of the race each record held on the way, and whether it was in use before and after.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "explain.h"
#include "frame/portable.h"
#include "frame/program.h"
#include "recorddiff.h"
#include "snapshot.h"

namespace {

// Also passed to answerToolCommandLine. The exit codes listed here are the ones main returns
// below, so a change to either needs the other.
constexpr const char* kUsage =
    "Usage: twdiff BEFORE [STAGE...] AFTER\n"
    "Compares the TradeWars 2002 games in the directories BEFORE and AFTER record by\n"
    "record (TWCFIG, TWUSER, TWSHIP, TWPLAN, TWSECT, TWPORT, TWCORP, TWSMF, TWOPENG)\n"
    "and lists, file by file, the records that differ with the fields in which they\n"
    "differ (\"past its length\" when only bytes after a text's length do), a field's\n"
    "old and new value when every record of a group has the same ones. The STAGE\n"
    "directories are copies of the game taken in order between BEFORE and AFTER; from\n"
    "them each difference is explained: in which stages the record was written\n"
    "(stages are named by their directories' names), what of THE RAVUVADU it held on\n"
    "the way (a player, ship, planet, the corporation, territory, fighters and mines,\n"
    "a limpet mine, a message to a race player) and whether it was in use before and\n"
    "after. Records with the same explanation and fields are reported together. The\n"
    "last lines count the records that differ and say whether any of them still shows\n"
    "the race.\n"
    "Exit codes:\n"
    "  0  the game files are the same, byte for byte\n"
    "  1  they differ (the differences are listed)\n"
    "  2  wrong use (the usage is written to standard error)\n"
    "  3  a game file is missing or cannot be read (the error is written to standard\n"
    "     error)\n";

// Caps the record numbers printed for one group; a group of 45 prints 30 numbers and "and 15
// more".
constexpr std::size_t kRecordsShown = 30;

// Records that share one explanation, gathered by addToGroup and printed once by printGroup.
// `values` and `uniform` are keyed by the plain field name, while `fields` keeps the shown name,
// which may carry the "(past its length)" suffix.
struct Group {
    std::string explanation;
    std::vector<std::string> fields;                       // as shown
    // Filled in ascending order, because reportFile walks the record numbers upwards; the sort of
    // the groups relies on this.
    std::vector<std::size_t> records;
    std::map<std::string, std::pair<std::string, std::string>> values;   // field -> before, after when uniform
    // Once false for a field it stays false: no later record can make a value common to the whole
    // group again.
    std::map<std::string, bool> uniform;
    // Ordered by stage index, so the stages print in the order in which they were taken.
    std::map<std::size_t, int> writtenIn;                  // stage index -> records written there
};

// A missing record is a null pointer: two missing ones are the same, a missing and a present one
// differ. The test must come before memcmp, which may not be given null.
bool sameRecord(const rv::GameFileKind& kind, const std::uint8_t* a, const std::uint8_t* b) {
    if (a == nullptr || b == nullptr) return a == b;
    return std::memcmp(a, b, kind.recordSize) == 0;
}

// The stages (1 on) in which record k was written: its bytes differ from the stage before.
std::vector<std::size_t> stagesWriting(const rv::GameFileKind& kind, const std::vector<rv::Snapshot>& stages,
                                       std::size_t k) {
    std::vector<std::size_t> out;
    // Starts at 1 because each stage is compared with the one before it. A record that appears or
    // vanishes in a stage counts as written there.
    for (std::size_t i = 1; i < stages.size(); ++i)
        if (!sameRecord(kind, rv::recordAt(stages[i - 1], kind, k), rv::recordAt(stages[i], kind, k))) out.push_back(i);
    return out;
}

std::string joined(const std::vector<std::string>& items, const char* separator) {
    std::string out;
    for (const std::string& s : items) out += (out.empty() ? "" : separator) + s;
    return out;
}

// Adds record k to the group of its explanation and fields (of its explanation alone when
// `anyFields`: the group then shows every field that differs in one of its records).
void addToGroup(std::map<std::string, Group>& groups, const std::string& explanation,
                const std::vector<rv::FieldChange>& changes, std::size_t k, const std::vector<std::size_t>& written,
                bool anyFields = false) {
    std::vector<std::string> names;
    for (const rv::FieldChange& c : changes) names.push_back(rv::shownFieldName(c));
    // The line break keeps the explanation apart from the field names in the key. With "*" in
    // place of the names, records that changed different fields still meet in one group.
    Group& g = groups[explanation + "\n" + (anyFields ? "*" : joined(names, ","))];
    g.explanation = explanation;
    // A field that is new to a group with records already in it is not the same in all of them.
    const bool first = g.records.empty();
    // Merges this record's changes into the group: a new field is added with its values, a known
    // one is checked against the values already kept.
    for (const rv::FieldChange& c : changes) {
        const std::string shown = rv::shownFieldName(c);
        if (std::find(g.fields.begin(), g.fields.end(), shown) == g.fields.end()) g.fields.push_back(shown);
        const auto known = g.values.find(c.field);
        if (known == g.values.end()) {
            g.values[c.field] = {c.before, c.after};
            // An empty `before` stands for a value too long to show, so there is nothing to print.
            // Example: record 3 changes only A and record 7 changes A and B; B arrives when the
            // group already holds record 3, so it starts as not uniform.
            g.uniform[c.field] = !c.before.empty() && first;
        } else if (known->second != std::make_pair(c.before, c.after)) {
            // The values kept are those of the first record that changed the field. If record 3
            // went from 100 to 0 and record 7 from 50 to 0, the group shows the field's name
            // alone.
            g.uniform[c.field] = false;
        }
    }
    // A field that this record leaves alone is not the same in every record of the group.
    for (auto& entry : g.uniform) {
        // The reverse of the case above: record 3 changes A and B, record 7 only A, so B loses its
        // common value here. Both cases concern groups keyed with "*", whose records may differ in
        // their fields.
        const auto& field = entry.first;
        if (std::none_of(changes.begin(), changes.end(), [&](const rv::FieldChange& c) { return c.field == field; }))
            entry.second = false;
    }
    // Added only after the loops, since `first` depends on the list still being without this
    // record.
    g.records.push_back(k);
    for (std::size_t i : written) ++g.writtenIn[i];
}

// Writes text in lines of at most 92 columns, breaking at blanks outside quoted values.
void printWrapped(const std::string& indent, const std::string& text) {
    // The width includes the indent. A single word longer than that is not cut; it gets a line of
    // its own and runs over.
    constexpr std::size_t width = 92;
    // Starts with one empty word so that words.back() is valid for the first character.
    std::vector<std::string> words{""};
    bool quoted = false;
    for (char c : text) {
        // The quote mark itself stays in the word; it only switches whether blanks split, so a
        // quoted name with blanks is never broken across lines.
        if (c == '"') quoted = !quoted;
        if (c == ' ' && !quoted) {
            words.emplace_back();
        } else {
            words.back() += c;
        }
    }
    std::string line = indent;
    for (const std::string& word : words) {
        // The 1 is the blank before the word: a line of 80 takes a word of 11 (92 columns) but
        // breaks before one of 12 (93). A line that holds only the indent is never broken, which
        // avoids printing blank lines.
        if (line.size() > indent.size() && line.size() + 1 + word.size() > width) {
            std::printf("%s\n", line.c_str());
            line = indent;
        }
        line += (line.size() > indent.size() ? " " : "") + word;
    }
    if (line.size() > indent.size()) std::printf("%s\n", line.c_str());
}

void printGroup(const Group& g, const std::vector<rv::Snapshot>& stages) {
    std::vector<std::string> written;
    // The number in brackets is how many of the group's records were written in that stage. A
    // record written in several stages counts in each, so the numbers can add up to more than the
    // group's size.
    for (const auto& [i, n] : g.writtenIn) written.push_back(stages[i].label + " (" + std::to_string(n) + ")");
    printWrapped("  ", std::to_string(g.records.size()) + (g.records.size() == 1 ? " record, " : " records, ") +
                           "written in " + joined(written, ", ") + ":");
    printWrapped("      ", g.explanation + ".");
    std::vector<std::string> fields;
    for (const std::string& shown : g.fields) {
        // Cuts the suffix that shownFieldName adds, because the maps are keyed by the plain name;
        // without it at() would throw for such a field.
        const std::string field = shown.substr(0, shown.find(" (past"));
        const auto& [before, after] = g.values.at(field);
        // Values appear only when every record shares them and the text itself changed. For a
        // change past the length, `shown` differs from `field` and the old and new text would read
        // the same.
        fields.push_back(g.uniform.at(field) && shown == field ? field + " " + before + " -> " + after : shown);
    }
    if (!fields.empty()) printWrapped("      ", "Differs in: " + joined(fields, ", ") + ".");
    std::vector<std::string> numbers;
    for (std::size_t i = 0; i < g.records.size() && i < kRecordsShown; ++i) numbers.push_back(std::to_string(g.records[i]));
    std::string list = joined(numbers, " ");
    if (g.records.size() > kRecordsShown) list += " and " + std::to_string(g.records.size() - kRecordsShown) + " more";
    printWrapped("      ", std::string(g.records.size() == 1 ? "Record: " : "Records: ") + list + ".");
}

// The configuration record: one group per changed field, explained by what the field is.
void addConfigGroups(const rv::GameFileKind& kind, const std::vector<rv::Snapshot>& stages,
                     std::map<std::string, Group>& groups) {
    const std::uint8_t* before = rv::recordAt(stages.front(), kind, 0);
    const std::uint8_t* after = rv::recordAt(stages.back(), kind, 0);
    // With record 0 missing at either end there are no fields to compare; reportFile has already
    // counted the difference.
    if (before == nullptr || after == nullptr) return;
    // The outer loop takes only fields that differ between the two ends. One that changed on the
    // way and came back is not reported.
    for (const rv::FieldChange& c : rv::changedFields(kind, before, after)) {
        std::vector<std::size_t> written;
        std::vector<std::string> labels;
        for (std::size_t i = 1; i < stages.size(); ++i) {
            const std::uint8_t* a = rv::recordAt(stages[i - 1], kind, 0);
            const std::uint8_t* b = rv::recordAt(stages[i], kind, 0);
            // A stage without the record cannot be compared field by field, so the steps into and
            // out of it name no stage.
            if (a == nullptr || b == nullptr) continue;
            for (const rv::FieldChange& d : rv::changedFields(kind, a, b))
                if (d.field == c.field) {
                    written.push_back(i);
                    labels.push_back(stages[i].label);
                }
        }
        // Each call passes a single change, and the field's name is part of the key, so two fields
        // with the same explanation still get separate groups, each listing record 0.
        addToGroup(groups, rv::explainConfigField(c.field, c.before, c.after, joined(labels, ", ")), {c}, 0, written);
    }
}

// Reports one file; returns the number of records that differ, and counts in `traces` those
// that still show something of the race.
std::size_t reportFile(const rv::GameFileKind& kind, const std::vector<rv::Snapshot>& stages,
                       const std::vector<rv::RaceView>& views, std::size_t& traces) {
    const rv::Snapshot& first = stages.front();
    const rv::Snapshot& last = stages.back();
    std::map<std::string, Group> groups;
    std::size_t differing = 0;
    // The larger count, so that records appended or lost are visited too: with 200 records before
    // and 203 after, records 200 to 202 have a null `a`.
    const std::size_t count = std::max(rv::recordCount(first, kind), rv::recordCount(last, kind));
    for (std::size_t k = 0; k < count; ++k) {
        const std::uint8_t* a = rv::recordAt(first, kind, k);
        const std::uint8_t* b = rv::recordAt(last, kind, k);
        // Only the two ends decide. A record that changed in a stage and was restored byte for
        // byte is left out.
        if (sameRecord(kind, a, b)) continue;
        ++differing;
        // Counted as differing, but grouped by field in addConfigGroups after the loop, and not
        // looked at for traces of the race.
        if (kind.id == rv::KindId::Config) continue;
        if (!rv::raceTraceAtEnd(kind, stages, views, k).empty()) ++traces;
        // Stays empty for a record that exists at one end only; its explanation then has to tell
        // the story without fields.
        std::vector<rv::FieldChange> changes;
        if (a != nullptr && b != nullptr) changes = rv::changedFields(kind, a, b);
        // Records emptied by the end share a group whatever fields their emptying cleared.
        const bool emptied = b != nullptr && !rv::recordInUse(kind, b) && kind.id != rv::KindId::Sector;
        addToGroup(groups, rv::explainRecord(kind, stages, views, k, changes), changes, k,
                   stagesWriting(kind, stages, k), emptied);
    }
    if (kind.id == rv::KindId::Config) addConfigGroups(kind, stages, groups);
    const std::vector<std::uint8_t>& a = first.files.at(kind.id);
    const std::vector<std::uint8_t>& b = last.files.at(kind.id);
    // Where the whole records end. With records of 100 bytes, a file of 250 has 2 of them and a
    // tail of 50 bytes. For the configuration file the tail is everything after record 0.
    const std::size_t wholeA = rv::recordCount(first, kind) * kind.recordSize;
    const std::size_t wholeB = rv::recordCount(last, kind) * kind.recordSize;
    const bool tailsDiffer = std::vector<std::uint8_t>(a.begin() + static_cast<long>(wholeA), a.end()) !=
                             std::vector<std::uint8_t>(b.begin() + static_cast<long>(wholeB), b.end());
    if (differing == 0 && !tailsDiffer) {
        std::printf("%s: the same, %zu records\n", kind.fileName, rv::recordCount(first, kind));
        return 0;
    }
    std::printf("%s: %zu of %zu records differ\n", kind.fileName, differing, count);
    // Groups in the order of their first record.
    std::vector<const Group*> ordered;
    for (const auto& [key, g] : groups) ordered.push_back(&g);
    // Comparing the lists compares their first numbers, as each list ascends and, outside the
    // configuration, a record belongs to one group.
    std::sort(ordered.begin(), ordered.end(), [](const Group* x, const Group* y) { return x->records < y->records; });
    for (const Group* g : ordered) printGroup(*g, stages);
    if (tailsDiffer) std::printf("  the bytes after its last whole record differ\n");
    // A differing tail counts as one more, so that main does not call the files the same when no
    // whole record differs.
    return differing + (tailsDiffer ? 1 : 0);
}

}  // namespace

int main(int argc, char** argv) {
    rv::readArgumentsAsUtf8(argc, argv);
    // When the call gives an answer, that is the exit code and no game is read.
    if (const auto answer = rv::answerToolCommandLine("twdiff", kUsage, argc, argv)) return *answer;
    // The program's name and two directories make three arguments; an empty argument is wrong use
    // as well.
    bool wrongUse = argc < 3;
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] == '\0') wrongUse = true;
    if (wrongUse) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // The stages keep the order of the command line: front() is BEFORE, back() is AFTER, and the
    // indices between are the snapshots taken on the way.
    std::vector<rv::Snapshot> stages(static_cast<std::size_t>(argc - 1));
    for (int i = 1; i < argc; ++i) {
        std::string error;
        if (!rv::readSnapshot(argv[i], stages[static_cast<std::size_t>(i - 1)], error)) {
            std::fprintf(stderr, "twdiff: %s\n", error.c_str());
            return 3;
        }
    }
    // Takes the first code found in any stage, which is needed because BEFORE and AFTER may hold
    // no race corporation. It must be settled before the views are built.
    std::int16_t knownCode = 0;
    for (const rv::Snapshot& s : stages)
        if (knownCode == 0) knownCode = rv::raceOwnerCodeIn(s);
    std::vector<rv::RaceView> views;
    for (const rv::Snapshot& s : stages) views.push_back(rv::raceViewOf(s, knownCode));

    std::printf("Comparing %s with %s", stages.back().directory.c_str(), stages.front().directory.c_str());
    if (stages.size() > 2) {
        std::vector<std::string> between;
        // Leaves out the first and last stage, already named as the two directories compared.
        for (std::size_t i = 1; i + 1 < stages.size(); ++i) between.push_back(stages[i].label);
        std::printf(", through %s", joined(between, ", ").c_str());
    }
    std::printf("\n");
    std::size_t differing = 0, files = 0, traces = 0;
    for (const rv::GameFileKind& kind : rv::gameFileKinds()) {
        // `traces` is passed by reference and adds up over all files.
        const std::size_t d = reportFile(kind, stages, views, traces);
        differing += d;
        if (d > 0) ++files;
    }
    if (differing == 0) {
        std::printf("The game files are the same, byte for byte.\n");
        return 0;
    }
    printWrapped("", std::to_string(differing) + " records differ in " + std::to_string(files) +
                         " of the 9 game files; every other record is byte for byte as it was.");
    if (traces == 0)
        printWrapped("", "None of them still shows the race: no record holds anything of it, and every sector of its "
                         "territory has its old name back.");
    else
        printWrapped("", std::to_string(traces) + " of them still show the race (see above).");
    return 1;
}

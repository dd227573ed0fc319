#include "snapshot.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "storage/filenames.h"
#include "hostfiles/corprecord.h"
#include "hostfiles/messagerecord.h"
#include "hostfiles/planetrecord.h"
#include "hostfiles/sectorrecord.h"
#include "hostfiles/shiprecord.h"
#include "hostfiles/userrecord.h"

namespace rv {

namespace {

const GameFileKind kKinds[] = {
    {KindId::Config, "TWCFIG.DAT", ConfigLayout::fields, ConfigRecord::size, false},
    {KindId::User, "TWUSER.DAT", UserLayout::fields, UserRecord::size, false},
    {KindId::Ship, "TWSHIP.DAT", ShipLayout::fields, ShipRecord::size, false},
    {KindId::Planet, "TWPLAN.DAT", PlanetLayout::fields, PlanetRecord::size, false},
    {KindId::Sector, "TWSECT.DAT", SectorLayout::fields, SectorRecord::size, false},
    {KindId::Port, "TWPORT.DAT", PortLayout::fields, PortRecord::size, false},
    {KindId::Corp, "TWCORP.DAT", CorpLayout::fields, CorpRecord::size, false},
    {KindId::Message, "TWSMF.DAT", MessageLayout::fields, MessageRecord::size, true},
    {KindId::Journal, "TWOPENG.DAT", JournalLayout::fields, JournalRecord::size, true},
};

}  // namespace

std::span<const GameFileKind> gameFileKinds() { return kKinds; }

bool readSnapshot(const std::string& directory, Snapshot& out, std::string& error) {
    out.directory = directory;
    std::filesystem::path path(directory);
    out.label = (path.has_filename() ? path : path.parent_path()).filename().string();
    if (out.label.empty() || out.label == ".") out.label = directory;
    for (const GameFileKind& kind : kKinds) {
        int lookup = 0;
        const std::string found = findNameIgnoringCase(directory, kind.name, lookup);
        if (found.empty()) {
            error = directory + ": " + kind.name + (lookup != 0 ? " cannot be read" : " is missing");
            return false;
        }
        std::ifstream in(path / found, std::ios::binary);
        std::vector<std::uint8_t> bytes;
        if (in.is_open()) bytes.assign(std::istreambuf_iterator<char>(in), {});
        if (!in.is_open() || in.bad()) {
            error = directory + ": " + found + " cannot be read";
            return false;
        }
        out.files[kind.id] = std::move(bytes);
    }
    return true;
}

std::size_t recordCount(const Snapshot& s, const GameFileKind& kind) {
    const std::size_t whole = s.files.at(kind.id).size() / kind.recordSize;
    return kind.id == KindId::Config ? std::min<std::size_t>(whole, 1) : whole;
}

const std::uint8_t* recordAt(const Snapshot& s, const GameFileKind& kind, std::size_t k) {
    if (k >= recordCount(s, kind)) return nullptr;
    return s.files.at(kind.id).data() + k * kind.recordSize;
}

}  // namespace rv

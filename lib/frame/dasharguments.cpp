// Arguments that begin with a single "-": known ones, and the refusal of the rest.
#include "frame/dasharguments.h"

#include "frame/cp437.h"

namespace rv {
namespace {

// What the option reader makes of one argument standing alone.
RunOptions readOne(const KnownOptions& known, const std::string& argument) {
    std::string copy = argument;
    char* argv[] = {nullptr, copy.data()};
    return readRunOptions(known, 2, argv);
}

bool beginsWithSingleDash(const std::string& a) { return !a.empty() && a[0] == '-' && a.rfind("--", 0) != 0; }

bool isDosSwitch(const std::string& a) {
    const std::string name = upperCase(a.substr(1));
    return name == "K" || name == "NOIDLE";
}

// A name:value pair, or one naming an @file, as the parameter reader takes it.
bool isParameter(const std::string& a) {
    return a.find(':') != std::string::npos || a.find('@') != std::string::npos;
}

bool knowsSingleDash(const KnownOptions& known, bool parameters, const std::string& a) {
    return readOne(known, a) != RunOptions{} || isDosSwitch(a) || (parameters && isParameter(a));
}

}  // namespace

std::string firstRefusedArgument(const KnownOptions& known, bool parameters, int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (!readOne(known, a).unknown.empty()) return a;
        if (beginsWithSingleDash(a) && !knowsSingleDash(known, parameters, a)) return a;
    }
    return {};
}

std::string longFormOf(const KnownOptions& known, const std::string& argument) {
    if (!beginsWithSingleDash(argument) || argument.size() < 2) return {};
    const std::string longForm = "-" + argument;
    const RunOptions o = readOne(known, longForm);
    return o.unknown.empty() && o != RunOptions{} ? longForm : std::string{};
}

}  // namespace rv

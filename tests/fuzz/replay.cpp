// Replays fuzz inputs through a target's entry function without libFuzzer: every file named,
// and every file inside each directory named, in name order. A crash or sanitizer report ends
// the process; an input that runs longer than the time limit ends it by abort, so a hang fails
// like a crash does.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

namespace {

constexpr auto kTimePerInput = std::chrono::seconds(20);

// When the input being replayed must be done by; zero while none is.
std::atomic<std::chrono::steady_clock::rep> deadline{0};

// Watches the deadline beside the replay for as long as the process lives.
void watchForHangs() {
    std::thread([] {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const auto due = deadline.load();
            if (due != 0 && std::chrono::steady_clock::now().time_since_epoch().count() > due) {
                std::fprintf(stderr, "an input ran longer than %lld seconds\n",
                             static_cast<long long>(kTimePerInput.count()));
                std::abort();
            }
        }
    }).detach();
}

std::vector<std::filesystem::path> inputsOf(const std::filesystem::path& p) {
    std::vector<std::filesystem::path> inputs;
    if (std::filesystem::is_directory(p)) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(p))
            if (entry.is_regular_file()) inputs.push_back(entry.path());
        std::sort(inputs.begin(), inputs.end());
    } else {
        inputs.push_back(p);
    }
    return inputs;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s INPUT-OR-DIRECTORY...\n", argv[0]);
        return 2;
    }
    // The targets change the current directory: the inputs are found first.
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        if (!std::filesystem::exists(argv[i])) {
            std::fprintf(stderr, "%s: no such input\n", argv[i]);
            return 2;
        }
        for (auto& p : inputsOf(std::filesystem::absolute(argv[i]))) inputs.push_back(p);
    }
    if (inputs.empty()) {
        std::fprintf(stderr, "no inputs to replay\n");
        return 2;
    }
    if (LLVMFuzzerInitialize != nullptr) LLVMFuzzerInitialize(&argc, &argv);
    watchForHangs();
    for (const auto& input : inputs) {
        std::ifstream in(input, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        std::fprintf(stderr, "replaying %s (%zu bytes)\n", input.string().c_str(), bytes.size());
        deadline = (std::chrono::steady_clock::now() + kTimePerInput).time_since_epoch().count();
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        deadline = 0;
    }
    std::fprintf(stderr, "%zu inputs replayed\n", inputs.size());
    return 0;
}

// One run at a time: a batch program holds an exclusive lock on its working directory and on
// the game directory for its whole run, so that two programs (or two copies of one, from two
// working directories that name one game) never change one game together. The locks live on
// the directories themselves and die with their process, so a killed run never blocks another.
#pragma once
#include <string>

namespace rv {

// The exit code of a program that finds the game or its working directory in use.
inline constexpr int kExitRunLocked = 75;

// Takes the locks on each directory ("" for the current one), the same directory once. Empty
// when all are held now, otherwise the directory that another run holds. A directory that
// cannot be opened is not locked (the run then fails on its files as before).
std::string lockRunDirectories(const std::string& workingDirectory, const std::string& gameDirectory);
// Takes the lock on one more directory for the rest of the run (the working directory of a run
// that was cut short, which a recovery from another working directory finishes); false when
// another run holds it.
bool lockRunDirectory(const std::string& directory);
// Lets the locks go (the end of the process does so too).
void unlockRunDirectories();

}  // namespace rv

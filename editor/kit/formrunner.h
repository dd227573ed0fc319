// Runs an input form in the newest window: draws its fields, feeds it keys, beeps at
// refused ones and shows the range message.
#pragma once
#include <functional>

#include "kit/formmodel.h"

namespace rv {

// Called with every key before the form handles it; true when it took the key.
using FormKeyHook = std::function<bool(FormState& state, int key)>;

// Edits until F10 or Esc; returns FormAction::Finished or FormAction::Escaped.
FormAction runForm(FormState& state, const FormKeyHook& hook);

}  // namespace rv

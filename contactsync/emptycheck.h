#ifndef VORLYN_EMPTYCHECK_H
#define VORLYN_EMPTYCHECK_H

namespace vsynchronizer {

// Which state of a watched queue lets a guarded transition of the synchronizer's charts pass.
// Any other value never passes.
// A fixed underlying type: modes come in as plain numbers, and any number is a valid value.
enum EmptyCheck : int { Empty = 0, NotEmpty = 1 };

// Whether a container that is (or is not) empty passes `mode`.
constexpr bool passesEmptyCheck(EmptyCheck mode, bool isEmpty)
{
    switch (mode) {
    case Empty:
        return isEmpty;
    case NotEmpty:
        return !isEmpty;
    }
    return false;
}

} // namespace vsynchronizer

#endif

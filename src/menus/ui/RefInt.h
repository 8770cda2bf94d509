#pragma once

/// One int held by reference: handed to a callback that must change the
/// caller's count (the wallet's counting, a list's index).
struct RefInt {
    int i = 0;
};

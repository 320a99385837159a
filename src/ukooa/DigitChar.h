#pragma once

namespace App {

// The character at that position of "0-9A-Za-z": 0-9 the digits, 10-35 the
// capitals, 36-61 the small letters; a blank for any other index.
char digitChar(int index);

}  // namespace App

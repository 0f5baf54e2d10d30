#pragma once
// Asking the terminal what it can do (primary device attributes) without losing typed keys.
#include <string>
#include <string_view>

namespace tw {

struct DeviceAttributes {
    bool answered = false;
    bool sixel = false;  // attribute 4 in the answer
    // The text area in pixels (answer ESC [ 4 ; height ; width t to CSI 14 t); 0 when unknown.
    int textAreaWidth = 0;
    int textAreaHeight = 0;
    std::string typedAhead;  // bytes that came before or around the answer: the user's keys
};

// Splits what the terminal sent into its DA1 answer (ESC [ ? ... c), its text-area size
// answer (ESC [ 4 ; h ; w t) and everything else.
DeviceAttributes parseDeviceAttributes(std::string_view received);

// Sends the text-area size query and the DA1 query to outFd and reads the answer from inFd (a
// terminal) for at most timeoutMs; the terminal's own settings are restored before returning.
DeviceAttributes queryDeviceAttributes(int inFd, int outFd, int timeoutMs);

}  // namespace tw

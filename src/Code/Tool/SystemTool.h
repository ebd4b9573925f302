#pragma once
// Ending the application from game code.

class SystemTool {
public:
    SystemTool() = delete;

    // Asks the frame loop to end after the current frame.
    static void ExitApp();
};

// Korvalis: the coding assistant.
#pragma once

namespace korvalis {

struct AssistantRequest {
    const char* label;
    const char* subtitle;
    int minutes;
    const char* reply;
};
extern const AssistantRequest kAssistantRequests[5];

// A request about `work` (the work item the assistant page was opened for, -1 none).
void askAssistant(int request, int work);
void assistantRequest(int request, int work);

}  // namespace korvalis

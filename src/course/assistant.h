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

void askAssistant(int request);
void assistantRequest(int request);

}  // namespace korvalis

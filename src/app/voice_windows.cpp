// Korvalis: the narration's voice on Windows, SAPI 5 (app/voice.h). Apart from the rest of the voice,
// since the Windows headers and raylib's name the same things.
#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <initguid.h>
#include <sapi.h>

#include <iostream>
#include <string>

#include "app/voice.h"

namespace korvalis {

namespace {

struct SapiVoice {
    ISpVoice* voice = nullptr;
    bool tried = false;
    bool comStarted = false;
    std::string language;  // the language whose voice was last chosen
} sapi;

std::wstring wide(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring out(size_t(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), out.data(), n);
    return out;
}

// The installed voice for the language ("Language=419" Russian, "Language=409" English), when there is
// one; otherwise the player's default voice stays.
void chooseVoice(const std::string& language) {
    ISpObjectTokenCategory* category = nullptr;
    if (FAILED(CoCreateInstance(CLSID_SpObjectTokenCategory, nullptr, CLSCTX_ALL, IID_ISpObjectTokenCategory,
                                reinterpret_cast<void**>(&category))))
        return;
    IEnumSpObjectTokens* tokens = nullptr;
    ISpObjectToken* token = nullptr;
    if (SUCCEEDED(category->SetId(SPCAT_VOICES, FALSE)) &&
        SUCCEEDED(category->EnumTokens(language == "en" ? L"Language=409" : L"Language=419", nullptr, &tokens)) &&
        tokens != nullptr && tokens->Next(1, &token, nullptr) == S_OK && token != nullptr)
        sapi.voice->SetVoice(token);
    if (token != nullptr) token->Release();
    if (tokens != nullptr) tokens->Release();
    category->Release();
}

}  // namespace

void speakWithSapi(const std::string& words, const std::string& language, bool interrupts) {
    if (!sapi.tried) {
        sapi.tried = true;
        const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        sapi.comStarted = SUCCEEDED(com);
        if (FAILED(CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice,
                                    reinterpret_cast<void**>(&sapi.voice)))) {
            sapi.voice = nullptr;
            std::cerr << "Korvalis: narration is silent: Windows speech (SAPI) has no voice here\n";
        }
    }
    if (sapi.voice == nullptr) return;
    if (language != sapi.language) {
        chooseVoice(language);
        sapi.language = language;
    }
    const std::wstring text = wide(words);
    DWORD flags = SPF_ASYNC | SPF_IS_NOT_XML;
    if (interrupts) flags |= SPF_PURGEBEFORESPEAK;
    sapi.voice->Speak(text.c_str(), flags, nullptr);
}

void closeSapi() {
    if (sapi.voice != nullptr) sapi.voice->Release();
    if (sapi.comStarted) CoUninitialize();
    sapi = SapiVoice{};
}

}  // namespace korvalis
#endif

#pragma once
// The log lines of the channel SDK's login callbacks, each in Chinese and then in English.
// Shared by the start-up scene and the SDK test screens' login panel.
namespace LoginMessages {
void LoginSucceeded();
void LoginFailed();
void InitSucceeded();
void InitFailed();
void AccountSwitched();
void LoggedOut();
}  // namespace LoginMessages

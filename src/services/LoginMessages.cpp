/*
 * Each function writes two fixed lines to the log and touches nothing else, so the login panel can
 * hand some of them straight to the SDK as callbacks and wrap the others in handlers.
 */
#include "services/LoginMessages.h"

#include "platform/log/Log.h"

namespace LoginMessages {

void LoginSucceeded() {
    Log::Info("登录成功,进入游戏...");
    Log::Info("Login successful, enter the game...");
}

void LoginFailed() {
    Log::Error("登录失败！");
    Log::Error("Login failed!");
}

void InitSucceeded() {
    Log::Info("初始化成功，登录游戏");
    Log::Info("SDK Initialization succeeded. Login to the game");
}

void InitFailed() {
    Log::Error("SDK初始化失败！");
    Log::Error("SDK initialization failed!");
}

void AccountSwitched() {
    Log::Error("切换账号成功！");
    Log::Error("Account switching succeeded");
}

void LoggedOut() {
    Log::Error("登出账号成功！");
    Log::Error("Account logout succeeded");
}

}  // namespace LoginMessages

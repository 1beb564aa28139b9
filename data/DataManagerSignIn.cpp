// Sign-in and registration actions of the data manager: the saved sign-in, the sub-owner list, the
// parent's registration (followed by a sign-in) and the registration of a child.
#include "api/AccountData.h"
#include "api/GetGenericData.h"
#include "api/LoginData.h"
#include "api/PlayerData.h"
#include "api/RegisterPlayerData.h"
#include "api/RegisterUserData.h"
#include "api/SubOwnerData.h"
#include "core/GlobalConfigs.h"
#include "data/DataManager.h"
#include "engine/base/Log.h"

// True means only that saved details were found and a login was queued, not that the login
// succeeded. False means nothing was queued.
bool DataManager::recoverSavedLogin() {
    LoginData saved;
    if (!saved.recoverLogin())
        return false;
    std::string device = saved.device.empty() ? std::string("Droid") : saved.device;
    // The login action takes its values by position: email, password digest, device. regUser
    // queues the same order.
    queueDataAction(DM_ACTION(login), {saved.email, saved.md5Password, device}, 0);
    return true;
}

// The new list is built in full before apply swaps it in, so the model lock is held only briefly.
// A failed request returns earlier and leaves the previous list in place.
void DataManager::loadSubOwners(std::vector<std::string>) {
    GetGenericData request("getownersubowners", {{"ownerid", GlobalConfigs::OWNER_ID}}, "data");
    if (!request.load())
        return failWith(request, kResponse | kCode | kExecutionTime | kErrorText);
    RecordList<SubOwnerData> owners;
    for (const auto& row : request.getRows()) owners.push_back(std::make_shared<SubOwnerData>(row));
    apply([&](DataModel& m) { m.subOwners = std::move(owners); });
    succeedWith(request, kResponse | kCode | kExecutionTime);
}

// Six values are required. The seventh is the device and the eighth the code, so a caller with a
// code but no device passes an empty seventh, which then reads as "Autologin".
void DataManager::regUser(std::vector<std::string> params) {
    if (!requireParams(params, 6))
        return;
    const std::string device = params.size() >= 7 && !params[6].empty() ? params[6] : "Autologin";
    engine::log("DM: Starting registration from device %s", device.c_str());
    // Without a code of its own the request registers under the app's default code.
    auto request =
        params.size() >= 8
            ? RegisterUserData(params[0], params[1], params[2], params[3], params[4], params[5], params[7])
            : RegisterUserData(params[0], params[1], params[2], params[3], params[4], params[5]);
    if (!request.save())
        return failWith(request);
    engine::log("Registration complete!");
    // Queued only after the save succeeded. Registration order differs from login order, hence
    // entry 2 before entry 1.
    queueDataAction(DM_ACTION(login), {params[2], params[1], device}, 0);
    succeedWith(request);
}

void DataManager::regPlayer(std::vector<std::string> params) {
    if (!requireLogin() || !requireParams(params, 4))
        return;
    engine::log("Starting reg player with params: {%s, %s, %s, %s}", params[0].c_str(), params[1].c_str(),
                params[2].c_str(), params[3].c_str());
    RegisterPlayerData request(params[0], params[1], params[2], params[3]);
    if (!request.save())
        return failWith(request);
    engine::log("Player registration successful!");

    // The new child is assembled locally from the parameters and the returned id, so it joins the
    // player list without a reload. It starts shown and unlinked, with four separate accounts at
    // "0.00".
    auto player = std::make_shared<PlayerData>();
    player->id = request.newPlayerId;
    player->playername = params[0];
    player->birthday = params[1];
    player->avatarid = params[2];
    player->agerange = params[3];
    player->hidden = "False";
    player->syncname.clear();
    auto account = [](const std::string& type) {
        auto record = std::make_shared<AccountData>();
        record->balance = "0.00";
        record->ytdbalance = "0.00";
        record->type = type;
        return record;
    };
    // Entry 2 of each name list is the stored type: "Spending", "Savings", "Giving" and "Sync".
    player->spendingAccount = account(getWalletNameVec()[2]);
    player->savingsAccount = account(getSaveNameVec()[2]);
    player->givingAccount = account(getGiveNameVec()[2]);
    player->syncAccount = account(getSyncNameVec()[2]);
    // Added only once complete, so no reader of the model meets a player without its accounts.
    apply([&](DataModel& m) { m.players.push_back(player); });
    succeedWith(request);
}

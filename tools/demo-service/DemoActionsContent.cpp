// Lessons, videos, questions, achievements, game data and the two home bundles, which gather the same
// lists the single loads give.
#include "tools/demo-service/DemoActions.h"
#include "tools/demo-service/DemoDatabase.h"
#include "tools/demo-service/DemoError.h"
#include "tools/demo-service/DemoRequest.h"
#include "tools/demo-service/DemoSeed.h"
#include "tools/demo-service/DemoService.h"

namespace demo {
namespace {

// Shared by getPlayerLessons and getPlayerHome, so a lesson result has the same shape in both
// answers.
Json playerLessonJson(const SqlRow& l) {
    return {{"id", l["id"]},
            {"playerid", l["player_id"]},
            {"lesson_id", l["lesson_id"]},
            {"questions_right", l["questions_right"]},
            {"total_questions", l["total_questions"]},
            {"first_attempt", l["first_attempt"]},
            {"last_attempt", l["last_attempt"]}};
}

// The number of the right answer goes out with the question. The service does not mark quizzes:
// updatePlayerLesson takes the counts it is sent.
Json questionJson(const SqlRow& q) {
    return {{"id", q["id"]},           {"question", q["question"]}, {"answer1", q["answer1"]},
            {"answer2", q["answer2"]}, {"answer3", q["answer3"]},   {"answer4", q["answer4"]},
            {"correct", q["correct"]}};
}

Json gameJson(const SqlRow& g) {
    return {
        {"gameid", g["gameid"]}, {"playerid", g["player_id"]}, {"name", g["name"]}, {"value", g["value"]}};
}

Json closetJson(const SqlRow& c) {
    return {{"id", c["id"]},
            {"item_name", c["item_name"]},
            {"item_type", c["item_type"]},
            {"cost", c["cost"]},
            {"z_order", c["z_order"]},
            {"display_asset_id", c["display_asset_id"]},
            {"active_asset_id", c["active_asset_id"]}};
}

}  // namespace

void DemoActions::setVideoSource(const std::string& baseUrl, std::map<std::string, std::string> lengths) {
    // Both values change under one lock, so a thread building a video record never pairs the new
    // address with the old lengths.
    std::lock_guard<std::mutex> lock(videoMutex_);
    videoBase_ = baseUrl;
    videoLengths_ = std::move(lengths);
}

// Turns a stored video row into the app's record, filling in the address and length given by
// setVideoSource.
Json DemoActions::videoJson(const SqlRow& v) const {
    std::string url = v["url"], duration = v["duration"];
    // Held to the end of the method, since the length is copied from the map and the base from its
    // string while another thread may be setting them.
    std::lock_guard<std::mutex> lock(videoMutex_);
    // Only a path that starts with '/' is rewritten; a full address, or an empty one, goes out
    // with the duration stored in its row.
    if (!url.empty() && url[0] == '/') {
        // The lengths are keyed by bare file name, so "/videos/lesson-1.webm" is looked up as
        // "lesson-1.webm". The leading '/' tested above means rfind always finds one. A file
        // without a measured length keeps the stored duration.
        auto it = videoLengths_.find(url.substr(url.rfind('/') + 1));
        if (it != videoLengths_.end())
            duration = it->second;
        std::string base = videoBase_;
        // The path brings its own slash, so one at the end of the base is dropped to avoid "//"
        // between them. With no base set the path goes out unchanged.
        if (!base.empty() && base.back() == '/')
            base.pop_back();
        url = base + url;
    }
    return {{"id", v["id"]}, {"URL", url}, {"duration", duration}};
}

Json DemoActions::lessonJson(const SqlRow& l) {
    return {{"id", l["id"]},
            {"video_id", l["video_id"]},
            {"achievement_id", l["achievement_id"]},
            {"name", l["name"]},
            {"category", l["category"]},
            {"difficulty", l["difficulty"]},
            {"quiz_prompt", l["quiz_prompt"]},
            {"lesson_color", l["lesson_color"]},
            {"quiz", l["quiz"]}};
}

// The row must have an "achieved" column, which is not part of the achievements table's own data:
// callers add it by a join or as a constant. The player id is passed as text so that it can be
// empty when the list is for nobody in particular.
Json DemoActions::achievementJson(const SqlRow& a, const std::string& playerId) {
    return {{"id", a["id"]},
            {"player_id", playerId},
            {"name", a["name"]},
            {"description", a["description"]},
            {"image", pictureUrl(a["picture"])},
            {"achieved", a["achieved"]},
            {"reward", a["reward"]},
            {"type", a["type"]}};
}

// The inner join leaves out achievements the player has no row for, so this is the player's own
// list, while getHome gives the full catalogue.
Json DemoActions::playerAchievements(int64_t playerId) {
    Json list = Json::array();
    for (const SqlRow& a :
         db_.query("SELECT a.*, pa.achieved AS achieved FROM player_achievements pa JOIN "
                   "achievements a ON a.id = pa.achievement_id WHERE pa.player_id = ? ORDER BY a.id",
                   {playerId}))
        list.push_back(achievementJson(a, std::to_string(playerId)));
    return list;
}

Json DemoActions::getLessons(const DemoRequest&, const Session&) {
    Json list = Json::array();
    for (const SqlRow& l : db_.query("SELECT * FROM lessons ORDER BY id")) list.push_back(lessonJson(l));
    return {{"lessons", list}};
}

Json DemoActions::getVideos(const DemoRequest&, const Session&) {
    Json list = Json::array();
    for (const SqlRow& v : db_.query("SELECT * FROM videos ORDER BY id")) list.push_back(videoJson(v));
    return {{"videos", list}};
}

// Without a "player_id" this covers all players of the family. The family condition stays in the
// query either way.
Json DemoActions::getPlayerLessons(const DemoRequest& r, const Session& s) {
    std::string sql =
        "SELECT l.* FROM player_lessons l JOIN players p ON p.id = l.player_id WHERE p.user_id = ?";
    std::vector<SqlValue> args{s.userId};
    // The player is resolved first and its id is used in the query, so an id outside the family is
    // refused by playerById and does not just give an empty list.
    if (!r.optional("player_id").empty()) {
        sql += " AND p.id = ?";
        const int64_t chosen = playerById(s, r.text("player_id")).integer("id");
        args.emplace_back(chosen);
    }
    Json list = Json::array();
    for (const SqlRow& l : db_.query(sql + " ORDER BY l.id", args)) list.push_back(playerLessonJson(l));
    return {{"player_lessons", list}};
}

Json DemoActions::getQuestion(const DemoRequest& r, const Session&) {
    return {{"question", questionJson(db_.one("SELECT * FROM questions WHERE id = ?", {r.id("questionid")},
                                              "Question not found."))}};
}

Json DemoActions::getQuestions(const DemoRequest&, const Session&) {
    Json list = Json::array();
    for (const SqlRow& q : db_.query("SELECT * FROM questions ORDER BY id")) list.push_back(questionJson(q));
    return {{"data", list}};
}

Json DemoActions::getPlayerVideos(const DemoRequest& r, const Session& s) {
    SqlRow p = playerById(s, r.text("playerid"));
    Json list = Json::array();
    for (const SqlRow& v :
         db_.query("SELECT * FROM player_videos WHERE player_id = ? ORDER BY video_id", {p.integer("id")}))
        list.push_back(
            {{"playerid", v["player_id"]}, {"video_id", v["video_id"]}, {"time_stamp", v["time_stamp"]}});
    return {{"player_videos", list}};
}

Json DemoActions::getPlayerAchievements(const DemoRequest& r, const Session& s) {
    SqlRow p = playerById(s, r.text("player_id"));
    // The app gets a list holding one object, whose "achievements" member is the real list. The
    // explicit Json::array matters, because the library turns a braced list of name and value
    // pairs into an object.
    return {{"data", Json::array({{{"achievements", playerAchievements(p.integer("id"))}}})}};
}

// Stores the latest result of a lesson and, when it is a pass, gives the achievement tied to the
// lesson if the player does not have it yet.
Json DemoActions::updatePlayerLesson(const DemoRequest& r, const Session& s) {
    SqlRow p = playerById(s, r.text("player_id"));
    const int64_t playerId = p.integer("id");
    SqlRow lesson = db_.one("SELECT * FROM lessons WHERE id = ?", {r.id("lesson_id")}, "Lesson not found.");
    const int64_t right = r.count("questions_right");
    const int64_t total = r.count("total_questions");
    // A lesson may have at most 100 questions, and no more can be right than were asked. Zero of
    // zero is accepted here and fails the pass test below.
    if (right > total || total > 100)
        throw DemoError(Refusal::BadValue, "Invalid questions_right.");
    const std::string day = today();
    // There is one row per player and lesson. On a repeat the counts are replaced, even by a lower
    // score, and last_attempt moves to today; first_attempt is not in the update list and so keeps
    // the day of the first try.
    db_.run(
        "INSERT INTO player_lessons(player_id, lesson_id, questions_right, total_questions, first_attempt, "
        "last_attempt) VALUES(?, ?, ?, ?, ?, ?) ON CONFLICT(player_id, lesson_id) DO UPDATE SET "
        "questions_right = excluded.questions_right, total_questions = excluded.total_questions, "
        "last_attempt = excluded.last_attempt",
        {playerId, lesson.integer("id"), right, total, day, day});
    // Read back by player and lesson, because a repeat updates the old row and the last inserted
    // id would not be this one's.
    SqlRow saved = db_.one("SELECT id FROM player_lessons WHERE player_id = ? AND lesson_id = ?",
                           {playerId, lesson.integer("id")}, "Lesson not found.");
    Json answer = {{"player_lesson", saved["id"]}};
    // A first passed lesson earns its achievement, which the answer carries; the pass is the app's own,
    // four right of five. A failed result is stored and earns nothing. The service credits no points: the
    // app adds the achievement's reward to the points it shows, and saves them.
    const bool passed = right >= kLessonPassRight && right * 5 >= total * 4;
    int64_t achievement = 0;
    // The order of the tests matters. isWhole fills in the id that the next two use, the lookup
    // skips an achievement that does not exist, and the insert comes last, so it runs only for a
    // valid pass. It reports 0 changed rows when the player already holds the achievement, which
    // keeps it out of later answers and leaves its first date alone.
    if (passed && DemoRequest::isWhole(lesson["achievement_id"], achievement) &&
        db_.any("SELECT 1 FROM achievements WHERE id = ?", {achievement}) &&
        db_.run("INSERT OR IGNORE INTO player_achievements VALUES(?, ?, ?)", {playerId, achievement, day}) >
            0) {
        // The join brings in the date just stored, which achievementJson needs as "achieved".
        SqlRow a = db_.one(
            "SELECT a.*, pa.achieved AS achieved FROM achievements a JOIN player_achievements pa ON "
            "pa.achievement_id = a.id WHERE a.id = ? AND pa.player_id = ?",
            {achievement, playerId}, "Achievement not found.");
        answer["achievements"] = Json::array({achievementJson(a, std::to_string(playerId))});
    }
    return answer;
}

Json DemoActions::updatePlayerVideo(const DemoRequest& r, const Session& s) {
    SqlRow p = playerById(s, r.text("playerid"));
    SqlRow v = db_.one("SELECT id FROM videos WHERE id = ?", {r.id("video_id")}, "Video not found.");
    // Keeps one position per player and video, and the latest one sent replaces it, even when it
    // is earlier in the video. The text is stored as it comes.
    db_.run(
        "INSERT INTO player_videos VALUES(?, ?, ?) ON CONFLICT(player_id, video_id) DO UPDATE SET "
        "time_stamp = excluded.time_stamp",
        {p.integer("id"), v.integer("id"), r.text("time_stamp")});
    return {{"data", "saved"}};
}

Json DemoActions::getGameData(const DemoRequest& r, const Session& s) {
    SqlRow p = player(s, r.text("playername"));
    // A missing "gameid" means "all", which selects the rows of every game, sorted by game and
    // then by name.
    const std::string game = r.optional("gameid", "all");
    Json list = Json::array();
    const auto rows =
        game == "all"
            ? db_.query("SELECT * FROM gamedata WHERE player_id = ? ORDER BY gameid, name", {p.integer("id")})
            : db_.query("SELECT * FROM gamedata WHERE player_id = ? AND gameid = ? ORDER BY name",
                        {p.integer("id"), game});
    for (const SqlRow& g : rows) list.push_back(gameJson(g));
    return {{"gamedata", list}};
}

Json DemoActions::updateGameData(const DemoRequest& r, const Session& s) {
    SqlRow p = player(s, r.text("playername"));
    const std::string& game = r.nonEmpty("gameid");
    const std::string& name = r.nonEmpty("name");
    const std::string& value = r.text("value");
    // getGameData reads "all" as every game, so values saved under that name could not be asked
    // for by themselves.
    if (game == "all")
        throw DemoError(Refusal::BadValue, "Invalid gameid.");
    // With "expectedvalue" the save is made only over that value ("" for none stored): a value changed
    // elsewhere meanwhile is answered with "applied" "0" and the value stored, and left as it is.
    const bool conditional = options_.requestKeys && r.has("expectedvalue");
    if (conditional) {
        // The check and the write below hold together because the whole action runs inside one
        // transaction. If "5" is expected and "7" is stored, the answer is "7" with "applied" "0",
        // so the app can start again from the true value.
        auto held = db_.query("SELECT value FROM gamedata WHERE player_id = ? AND gameid = ? AND name = ?",
                              {p.integer("id"), game, name});
        // A missing row reads as "", so an expected "" matches both a name never saved and one
        // saved empty.
        const std::string stored = held.empty() ? std::string() : held.front()["value"];
        if (stored != r.text("expectedvalue"))
            return {{"name", name}, {"value", stored}, {"applied", "0"}};
    }
    db_.run(
        "INSERT INTO gamedata(player_id, gameid, name, value) VALUES(?, ?, ?, ?) ON CONFLICT(player_id, "
        "gameid, "
        "name) DO UPDATE SET value = excluded.value",
        {p.integer("id"), game, name, value});
    // "applied" is given only to a request that asked for the check.
    if (conditional)
        return {{"name", name}, {"value", value}, {"applied", "1"}};
    return {{"name", name}, {"value", value}};
}

// Gathers the parent's home screen from the same helpers the single loads use, so a change to one
// of their shapes shows in both places.
Json DemoActions::getHome(const DemoRequest&, const Session& s) {
    Json questions = Json::array(), resources = Json::array(), achievements = Json::array(),
         closet = Json::array();
    for (const SqlRow& q : db_.query("SELECT * FROM questions ORDER BY id"))
        questions.push_back(questionJson(q));
    // The handler is called directly with an empty request, so it has nothing but the session to
    // work from; its list is then taken out of the answer.
    Json fromResources = ownerResources(DemoRequest(), s)["resource"];
    resources = fromResources;
    // This is the whole catalogue and no player's own list, so "achieved" and the player id are
    // both empty. The constant column is there because achievementJson reads it.
    for (const SqlRow& a : db_.query("SELECT *, '' AS achieved FROM achievements ORDER BY id"))
        achievements.push_back(achievementJson(a, ""));
    for (const SqlRow& c : db_.query("SELECT * FROM closet_items ORDER BY id"))
        closet.push_back(closetJson(c));
    // Empty filters ask for every chore of the family and for notifications of any status; "User"
    // keeps to those aimed at the parent.
    Json row = {{"players", playersOf(s)},
                {"chores", choresOf(s, "", "")},
                {"notifications", notificationsOf(s, "User", "", "")},
                {"tip", tipOfTheDay()["note"]},
                {"zovozidove", ownerMessage(s.ownerId)},
                {"questions", questions},
                {"resources", resources},
                {"achievements", achievements},
                {"closetitems", closet}};
    // The bundle goes out as a list with one row, the same wrapping getPlayerHome uses.
    return {{"data", Json::array({row})}};
}

// The child's counterpart of getHome. Videos and lessons are the full lists, the same for
// everyone, while games, lesson results and achievements are this player's own.
Json DemoActions::getPlayerHome(const DemoRequest& r, const Session& s) {
    SqlRow p = playerById(s, r.text("playerid"));
    const int64_t id = p.integer("id");
    Json games = Json::array(), videos = Json::array(), lessons = Json::array(), progress = Json::array();
    for (const SqlRow& g :
         db_.query("SELECT * FROM gamedata WHERE player_id = ? ORDER BY gameid, name", {id}))
        games.push_back(gameJson(g));
    for (const SqlRow& v : db_.query("SELECT * FROM videos ORDER BY id")) videos.push_back(videoJson(v));
    for (const SqlRow& l : db_.query("SELECT * FROM lessons ORDER BY id")) lessons.push_back(lessonJson(l));
    for (const SqlRow& l : db_.query("SELECT * FROM player_lessons WHERE player_id = ? ORDER BY id", {id}))
        progress.push_back(playerLessonJson(l));
    // notificationsOf filters by name, so the name from the row already checked is passed on and
    // resolved within the family again. "Player" keeps to the notifications aimed at the child, of
    // any status.
    Json row = {{"games", games},
                {"notifications", notificationsOf(s, "Player", "", p["playername"])},
                {"videos", videos},
                {"lessons", lessons},
                {"player_lessons", progress},
                {"achievements", playerAchievements(id)}};
    return {{"data", Json::array({row})}};
}

}  // namespace demo

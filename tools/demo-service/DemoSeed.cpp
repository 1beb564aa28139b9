#include "tools/demo-service/DemoSeed.h"

#include <cstdio>
#include <ctime>
#include <vector>

#include "tools/demo-service/DemoDatabase.h"
#include "tools/demo-service/DemoPasswords.h"
#include "tools/demo-service/DemoPictures.h"

namespace demo {
namespace {

const char* kSchema =
#include "tools/demo-service/DemoSchema.sql.inc"
    ;

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
long daysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

std::string civilFromDays(long z) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long y = yoe + era * 400;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const long d = doy - (153 * mp + 2) / 5 + 1;
    const long m = mp + (mp < 10 ? 3 : -9);
    y += m <= 2;
    char text[64];
    std::snprintf(text, sizeof text, "%04ld-%02ld-%02ld", y, m, d);
    return text;
}

long toDays(const std::string& date) {
    int y = 1970, m = 1, d = 1;
    std::sscanf(date.c_str(), "%d-%d-%d", &y, &m, &d);
    return daysFromCivil(y, m, d);
}

struct Seeder {
    DemoDatabase& db;
    std::string today;
    int iterations;

    std::string day(int offset) const { return addDays(today, offset); }

    int64_t insert(const std::string& sql, const std::vector<SqlValue>& args) {
        db.run(sql, args);
        return db.lastInsertId();
    }

    void picture(const std::string& name, int w, int h, uint8_t r, uint8_t g, uint8_t b, int seed) {
        db.run("INSERT INTO pictures(name, png) VALUES(?, ?)",
               {name, SqlBlob{DemoPictures::tile(w, h, r, g, b, seed)}});
    }

    int64_t user(int64_t owner, const DemoLogin& login, const std::string& nickname, const std::string& first,
                 const std::string& last) {
        PasswordHash h = DemoPasswords::hash(DemoPasswords::md5Hex(login.password), iterations);
        return insert(
            "INSERT INTO users(owner_id, email, nickname, firstname, lastname, zipcode, pw_salt, pw_hash, "
            "pw_iterations, subscription) VALUES(?, ?, ?, ?, ?, '12345', ?, ?, ?, 'T')",
            {owner, login.email, nickname, first, last, h.salt, h.hash, int64_t(h.iterations)});
    }

    int64_t player(int64_t user, const std::string& name, const std::string& birthday,
                   const std::string& avatar, const std::string& age) {
        int64_t id = insert(
            "INSERT INTO players(user_id, playername, birthday, avatarid, agerange) VALUES(?, ?, ?, ?, ?)",
            {user, name, birthday, avatar, age});
        for (const char* type : {"Spending", "Savings", "Giving"})
            db.run("INSERT INTO accounts(player_id, type) VALUES(?, ?)", {id, std::string(type)});
        return id;
    }

    void money(int64_t player, const std::string& account, int64_t cents, const std::string& note,
               int offset) {
        db.run("INSERT INTO transactions(player_id, accounttype, amount, note, date) VALUES(?, ?, ?, ?, ?)",
               {player, account, cents, note, day(offset)});
        db.run("UPDATE accounts SET balance = balance + ? WHERE player_id = ? AND type = ?",
               {cents, player, account});
    }

    // About three months: a weekly allowance, savings and giving shares, and a few purchases.
    void history(int64_t player, int64_t allowance,
                 const std::vector<std::pair<std::string, int64_t>>& buys) {
        for (int week = 13; week >= 1; --week) {
            money(player, "Spending", allowance, "Weekly allowance", -7 * week + 4);
            if (week % 2 == 0)
                money(player, "Savings", 200, "Deposit", -7 * week + 5);
            if (week % 4 == 0)
                money(player, "Giving", 100, "Deposit", -7 * week + 5);
        }
        int offset = -80;
        for (const auto& [note, cents] : buys) {
            money(player, "Spending", -cents, note, offset);
            offset += 17;
        }
    }

    int64_t chore(int64_t player, const std::string& description, const std::string& days,
                  const std::string& tod, const std::string& recurring, int64_t cents,
                  const std::string& note, int startOffset) {
        return insert(
            "INSERT INTO chores(player_id, days, timeofday, recurring, startdate, lastdate, note, "
            "description, amount) "
            "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {player, days, tod, recurring, day(startOffset), today, note, description, cents});
    }

    void occurrence(int64_t chore, const std::string& status, int offset) {
        SqlRow c = db.one("SELECT * FROM chores WHERE id = ?", {chore}, "no chore");
        const std::string date = day(offset);
        db.run(
            "INSERT INTO occurrences(player_id, chore_id, day, date, timeofday, note, description, amount, "
            "status) "
            "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {c.integer("player_id"), chore, std::to_string(weekdayOf(date)), date, c["timeofday"], c["note"],
             c["description"], c.integer("amount"), status});
        const char* counter = status == "Approved"    ? "approved"
                              : status == "Submitted" ? "submitted"
                                                      : nullptr;
        db.run("UPDATE chores SET assigned = assigned + 1 WHERE id = ?", {chore});
        if (counter)
            db.run(std::string("UPDATE chores SET ") + counter + " = " + counter + " + 1 WHERE id = ?",
                   {chore});
    }

    void notification(int64_t user, int64_t player, int64_t cents, const std::string& status,
                      const std::string& type, const std::string& note, int offset,
                      const std::string& target) {
        db.run(
            "INSERT INTO notifications(user_id, player_id, amount, status, type, note, date, target) "
            "VALUES(?, ?, ?, ?, ?, ?, ?, ?)",
            {user, player, cents, status, type, note, day(offset), target});
    }

    void game(int64_t player, const std::string& game, const std::string& key, const std::string& value) {
        db.run("INSERT INTO gamedata(player_id, gameid, name, value) VALUES(?, ?, ?, ?)",
               {player, game, key, value});
    }
};

}  // namespace

const DemoLogin& DemoSeed::parentLogin() {
    static const DemoLogin login{"demo.parent@example.com", "Coinwick123"};
    return login;
}

const DemoLogin& DemoSeed::secondFamilyLogin() {
    static const DemoLogin login{"second.family@example.com", "Family2pass"};
    return login;
}

const char* DemoSeed::bankUser() {
    return "demo.bank";
}
const char* DemoSeed::bankPassword() {
    return "Bank1234";
}
const char* DemoSeed::bankAnswer() {
    return "Biscuit";
}

void DemoSeed::createSchema(DemoDatabase& db) {
    db.exec(kSchema);
}

bool DemoSeed::isSeeded(DemoDatabase& db) {
    return db.any("SELECT 1 FROM meta WHERE key = 'seeded'");
}

void DemoSeed::seed(DemoDatabase& db, const std::string& today, int passwordIterations) {
    db.transaction([&] {
        // Children before parents, so the foreign keys never stand in the way.
        for (const char* table :
             {"bank_accounts", "link_jobs",     "pictures",      "owner_log",      "tips",
              "resources",     "login_assets",  "closet_items",  "gamedata",       "player_achievements",
              "achievements",  "questions",     "player_videos", "player_lessons", "lessons",
              "videos",        "notifications", "occurrences",   "chores",         "recurrings",
              "transactions",  "accounts",      "players",       "tokens",         "users",
              "owners",        "meta"})
            db.run(std::string("DELETE FROM ") + table);

        Seeder s{db, today, passwordIterations};
        const std::string owner = "Ostrander FCU";
        auto addOwner = [&](int64_t id, SqlValue parent, const std::string& name, const std::string& display,
                            const std::string& code) {
            db.run(
                "INSERT INTO owners VALUES(?, ?, ?, ?, 'Marlow.', ?, 'Credit Union', 'Ostrander Online', "
                "'Young Savers', 'youngsavers@example.com', 'https://example.com/young-savers', "
                "'34,102,170', "
                "'135,206,235', '12', ?, 'https://example.com/coinwick-demo')",
                {id, parent, name, display, code,
                 std::string("Welcome to the Coinwick demo! Everything you see is kept on this computer.")});
        };
        addOwner(79, nullptr, owner, "Ostrander Federal Credit Union", "6C1D-43A9-B25E-07F8");
        addOwner(80, int64_t(79), "Ostrander FCU North", "Ostrander North Branch", "A1B2-C3D4-E5F6-0718");
        addOwner(81, int64_t(79), "Ostrander FCU Lakeside", "Ostrander Lakeside Branch",
                 "9F8E-7D6C-5B4A-3928");

        // Pictures: the institution's logos and header, avatars, closet items, badges, resources.
        s.picture("bank-logo.png", 128, 64, 34, 102, 170, 1);
        s.picture("bank-color-logo.png", 128, 64, 240, 160, 40, 2);
        // A wide mark, as an app logo is: the home screen shows it 0.75 of the screen across.
        s.picture("app-logo.png", 256, 80, 230, 120, 150, 3);
        s.picture("message-header.png", 256, 64, 90, 170, 90, 4);
        for (int i = 1; i <= 4; ++i) {
            s.picture("avatar-" + std::to_string(i) + ".png", 96, 96, uint8_t(60 * i), uint8_t(200 - 30 * i),
                      180, i);
            db.run(
                "INSERT INTO login_assets(owner_id, kind, asset_id, name, picture) VALUES(79, 'avatars', ?, "
                "?, ?)",
                {std::to_string(i), "Avatar " + std::to_string(i), "avatar-" + std::to_string(i) + ".png"});
        }
        db.run(
            "INSERT INTO login_assets(owner_id, kind, asset_id, picture) VALUES(79, 'qcheader', '500', "
            "'message-header.png'), (79, 'banklogo', '501', 'bank-logo.png'), (79, 'bankcolorlogo', '502', "
            "'bank-color-logo.png'), (79, 'applogo', '503', 'app-logo.png')");
        struct Item {
            const char* name;
            const char* type;
            const char* cost;
        };
        const Item items[] = {{"Party Hat", "hat", "50"},        {"Cowboy Hat", "hat", "120"},
                              {"Rain Coat", "coat", "80"},       {"Super Cape", "coat", "200"},
                              {"Sunglasses", "accessory", "40"}, {"Bow Tie", "accessory", "60"}};
        int n = 0;
        for (const Item& item : items) {
            ++n;
            const int64_t display = 100 + 2 * n, active = 101 + 2 * n;
            for (int64_t asset : {display, active}) {
                const std::string name = "closet-" + std::to_string(asset) + ".png";
                s.picture(name, 64, 64, uint8_t(40 * n), 120, uint8_t(250 - 30 * n), int(asset));
                db.run(
                    "INSERT INTO login_assets(owner_id, kind, asset_id, picture) VALUES(79, 'closetitems', "
                    "?, ?)",
                    {std::to_string(asset), name});
            }
            db.run("INSERT INTO closet_items VALUES(?, ?, ?, ?, ?, ?, ?)",
                   {int64_t(n), std::string(item.name), std::string(item.type), std::string(item.cost),
                    std::to_string(n), display, active});
        }

        // The demo family and a second family.
        const int64_t parent = s.user(79, parentLogin(), "Jordan", "Jordan", "Demo");
        const int64_t other = s.user(80, secondFamilyLogin(), "Riley", "Riley", "Second");
        const int64_t maya = s.player(parent, "Maya", "2015-04-12", "1", "8-10");
        const int64_t leo = s.player(parent, "Leo", "2017-09-03", "2", "5-7");
        const int64_t sam = s.player(other, "Sam", "2014-01-20", "3", "11-13");
        s.history(maya, 500,
                  {{"Ice cream", 350}, {"Comic book", 899}, {"Stickers", 250}, {"Movie snack", 400}});
        s.history(leo, 300, {{"Toy car", 600}, {"Ice cream", 275}});
        s.history(sam, 400, {{"Game card", 500}});
        db.run(
            "UPDATE accounts SET goal = '50.00', note = 'New bike', start = ?, end = ? WHERE player_id = ? "
            "AND "
            "type = 'Savings'",
            {s.day(-30), s.day(60), maya});
        db.run(
            "INSERT INTO recurrings(player_id, amount, note, startdate, lastdate, frequency, account) VALUES"
            "(?, 500, 'Weekly allowance', ?, ?, '7', 'Spending'), (?, 300, 'Weekly allowance', ?, ?, '7', "
            "'Spending'),"
            "(?, 400, 'Allowance', ?, ?, '7', 'Spending')",
            {maya, s.day(-87), s.day(-3), leo, s.day(-87), s.day(-3), sam, s.day(-87), s.day(-3)});

        // Chores in every state of their life.
        const int64_t bed = s.chore(maya, "Make your bed", "1,2,3,4,5", "AM", "1", 100, "Make your bed", -21);
        s.occurrence(bed, "Approved", -14);
        s.occurrence(bed, "Rejected", -7);
        s.occurrence(bed, "Inactive", -5);
        s.occurrence(bed, "Submitted", -1);
        s.occurrence(bed, "Assigned", 0);
        const int64_t cat = s.chore(maya, "Feed the cat", "0,6", "PM", "1", 50, "Feed the cat", -10);
        s.occurrence(cat, "Assigned", -3);  // missed: the parent re-assigns or cancels it
        s.occurrence(cat, "Assigned", 1);
        const int64_t trash =
            s.chore(leo, "Take out the trash", "3", "ANY", "0", 200, "Take out the trash", -3);
        s.occurrence(trash, "Assigned", -8);  // missed
        s.occurrence(trash, "Submitted", -1);
        const int64_t dishes = s.chore(leo, "Dry the dishes", "2,4", "PM", "1", 75, "Dry the dishes", -40);
        db.run("UPDATE chores SET status = 'Inactive' WHERE id = ?", {dishes});
        const int64_t lawn = s.chore(sam, "Mow the lawn", "6", "AM", "1", 300, "Mow the lawn", -14);
        s.occurrence(lawn, "Assigned", 0);

        // Notifications: a child's request waiting for approval, incomes, an approval.
        s.notification(parent, maya, 1000, "New", "Request", "New headphones", -1, "User");
        s.notification(parent, leo, 500, "Approved", "Request", "Soccer ball", -9, "User");
        s.notification(parent, maya, 500, "New", "Income", "Weekly allowance", -3, "Player");
        s.notification(parent, maya, 100, "New", "Approval", "Make your bed", -13, "Player");
        s.notification(parent, leo, 300, "New", "Income", "Weekly allowance", -3, "Player");
        s.notification(other, sam, 400, "New", "Income", "Allowance", -3, "Player");

        // Lessons with their videos and quizzes, under the app's category and difficulty names.
        struct Lesson {
            const char* name;
            const char* category;
            const char* difficulty;
            const char* color;
            const char* quiz;
        };
        const Lesson lessons[] = {
            {"Needs and Wants", "Need vs. Want", "Beginner", "230,120,80",
             R"([{"question":"Which one is a need?","correct":"Food","wrong":["Toys","Candy"]},)"
             R"({"question":"Which one is a want?","correct":"A video game","wrong":["Water","A coat"]},)"
             R"({"question":"Before buying a want, you should...","correct":"Check your budget","wrong":["Buy it fast","Borrow money"]}])"},
            {"Saving Up", "Saving", "Beginner", "80,160,220",
             R"([{"question":"Where does money grow safely?","correct":"A savings account","wrong":["Under the bed","In a pocket"]},)"
             R"({"question":"A savings goal is...","correct":"Something you save for","wrong":["A sport","A bill"]},)"
             R"({"question":"Saving a little every week...","correct":"Adds up over time","wrong":["Does nothing","Loses money"]}])"},
            {"Earning Money", "Earn Money", "Advanced", "120,190,90",
             R"([{"question":"One way kids can earn money is...","correct":"Doing chores","wrong":["Wishing","Sleeping"]},)"
             R"({"question":"Money you earn is called...","correct":"Income","wrong":["Debt","A loan"]},)"
             R"({"question":"When you get paid, first...","correct":"Save some","wrong":["Spend it all","Hide it"]}])"},
        };
        int lessonNo = 0;
        for (const Lesson& l : lessons) {
            ++lessonNo;
            // A path on the service itself; the answer names the service's address and the file's length.
            db.run("INSERT INTO videos(id, duration, url) VALUES(?, ?, ?)",
                   {int64_t(lessonNo), std::string("30"),
                    "/videos/lesson-" + std::to_string(lessonNo) + ".webm"});
            db.run("INSERT INTO lessons VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {int64_t(lessonNo), int64_t(lessonNo), std::to_string(lessonNo), std::string(l.name),
                    std::string(l.category), std::string(l.difficulty),
                    std::string("Let's see what you learned!"), std::string(l.color), std::string(l.quiz)});
        }
        db.run(
            "INSERT INTO player_lessons(player_id, lesson_id, questions_right, total_questions, "
            "first_attempt, "
            "last_attempt) VALUES(?, 1, 3, 3, ?, ?), (?, 2, 2, 3, ?, ?)",
            {maya, s.day(-20), s.day(-20), maya, s.day(-6), s.day(-4)});
        db.run("INSERT INTO player_videos VALUES(?, 1, ?), (?, 2, ?)", {maya, s.day(-20), maya, s.day(-6)});

        // "correct" is the number (1 to 4) of the right answer.
        const char* questions[][6] = {
            {"What is a budget?", "A plan for money", "A kind of bank", "A coin", "A shop", "1"},
            {"Which coin is worth the most?", "Penny", "Nickel", "Dime", "Quarter", "4"},
            {"Interest is money the bank...", "Pays you for saving", "Takes away", "Prints", "Loses", "1"},
            {"A receipt shows...", "What you bought", "Your allowance", "Your savings goal", "A chore", "1"},
            {"Giving money to help others is called...", "Charity", "Spending", "Borrowing", "Interest", "1"},
            {"If you save $2 a week, after 5 weeks you have...", "$5", "$7", "$10", "$12", "3"},
        };
        for (const auto& q : questions) {
            db.run(
                "INSERT INTO questions(question, answer1, answer2, answer3, answer4, correct) VALUES(?, ?, "
                "?, ?, ?, ?)",
                {std::string(q[0]), std::string(q[1]), std::string(q[2]), std::string(q[3]),
                 std::string(q[4]), std::string(q[5])});
        }

        const char* badges[][4] = {{"First Lesson", "Finished a lesson", "25", "lesson"},
                                   {"Super Saver", "Saved for a goal", "100", "savings"},
                                   {"Chore Champ", "Finished five chores", "50", "chores"},
                                   {"Big Heart", "Gave to charity", "50", "giving"}};
        for (int i = 0; i < 4; ++i) {
            const std::string picture = "badge-" + std::to_string(i + 1) + ".png";
            s.picture(picture, 64, 64, 250, uint8_t(200 - 40 * i), uint8_t(40 * i), 10 + i);
            db.run("INSERT INTO achievements VALUES(?, ?, ?, ?, ?, ?)",
                   {int64_t(i + 1), std::string(badges[i][0]), std::string(badges[i][1]), picture,
                    std::string(badges[i][2]), std::string(badges[i][3])});
        }
        db.run("INSERT INTO player_achievements VALUES(?, 1, ?), (?, 3, ?)",
               {maya, s.day(-20), maya, s.day(-8)});

        // Game data and points.
        s.game(maya, "SnoutlyPoints", "SnoutlyPoints", "250");
        s.game(maya, "Snoutly", "hat", "Party Hat");
        s.game(maya, "Closet", "ClosetHats",
               "PartyHat, TopHat, StrawHat, SkyCap, Ushanka, SantaHat, BunnyEars, PowerMask, AstroHelmet, "
               "PumpkinTop, CalicoMask, SkiGoggles, ");
        s.game(maya, "Goals", "Savings Amount", "25.00");
        s.game(maya, "Goals", "Savings Date", s.day(-15));
        s.game(maya, "Dash", "HighScore", "1820");
        // Maya's top-5 runner board.
        const char* const board[5][2] = {
            {"Maya", "1820"}, {"Leo", "1240"}, {"Grandpa Joe", "905"}, {"Maya", "610"}, {"Leo", "150"}};
        for (int n = 1; n <= 5; ++n) {
            s.game(maya, "Dash", "HSName" + std::to_string(n), board[n - 1][0]);
            s.game(maya, "Dash", "HSScore" + std::to_string(n), board[n - 1][1]);
        }
        s.game(leo, "SnoutlyPoints", "SnoutlyPoints", "120");
        s.game(leo, "Dig", "UnlockedLevel", "3");
        s.game(sam, "SnoutlyPoints", "SnoutlyPoints", "75");

        const char* tips[] = {"Save a little from every allowance: small amounts grow into big goals.",
                              "Before you buy something, wait a day and ask: is it a need or a want?",
                              "Giving part of your money away can feel even better than spending it.",
                              "Keep track of what you spend, so you always know where your money went.",
                              "A savings goal with a date helps you save a bit each week."};
        for (const char* tip : tips) db.run("INSERT INTO tips(note) VALUES(?)", {std::string(tip)});

        for (int i = 1; i <= 2; ++i) {
            const std::string picture = "resource-" + std::to_string(i) + ".png";
            s.picture(picture, 96, 64, uint8_t(90 * i), 140, 200, 20 + i);
            db.run(
                "INSERT INTO resources(owner_id, title, description, url1, url2, email, picture) VALUES(79, "
                "?, ?, ?, "
                "?, ?, ?)",
                {std::string(i == 1 ? "Young Savers Account" : "Family Budget Worksheet"),
                 std::string(i == 1 ? "A savings account made for kids, with no fees."
                                    : "A printable worksheet to plan the family's month."),
                 "https://example.com/coinwick-demo/resource-" + std::to_string(i),
                 std::string("https://example.com/coinwick-demo/more"), std::string("help@example.com"),
                 picture});
        }

        db.run("INSERT INTO meta(key, value) VALUES('seeded', ?)", {today});
    });
}

std::string addDays(const std::string& date, int days) {
    return civilFromDays(toDays(date) + days);
}

std::string todayDate() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

int weekdayOf(const std::string& date) {
    const long z = toDays(date);
    return int(z >= -4 ? (z + 4) % 7 : (z + 5) % 7 + 6);
}

}  // namespace demo

// The task tree's rules, on tasks that only write down what happens to them.

#include <gmock/gmock.h>

#include <map>
#include <string>

#include "ai/tasks/pilot.h"
#include "ai/tasks/scheduler.h"
#include "ai/tasks/sensor.h"
#include "host/scripted/simulated_clock.h"

namespace {

struct Script {
    double priority = 1;
    bool claims = false;
    bool isGoal = false;
    std::uint32_t restarts = 1;
    std::uint32_t delay = 0;
    std::uint32_t workTime = 0;
    AIEvaluator* condition = nullptr;
    std::vector<std::string> children{};
};

struct CountingSensor final : AISensor {
    bool Update() override {
        ++updates;
        return valid;
    }

    bool valid = true;
    int updates = 0;
};

// In the log, "+a" is a start, "a" an action, "(a)" one without the claims, "-a" an end and "~a" a deletion.
class Tasks : public testing::Test {
protected:
    template <class Base>
    class Scripted : public Base {
    public:
        Scripted(Tasks& test, const std::string& name) : test_(test), name_(name), script_(test.scripts[name]) {
            if (script_.claims) this->AddClaim(test.pilot.Helm(), AIResource::kCapacity);
            if (script_.condition) this->AddCondition(*script_.condition);
            this->SetRestarts(script_.restarts);
        }
        ~Scripted() override { Log("~" + name_); }

    protected:
        double Priority() override {
            this->Delay(script_.delay);
            return script_.priority;
        }
        AITaskList CreateChildren() override {
            AITaskList children;
            for (const std::string& child : script_.children) children.push_back(test_.Make(child));
            return children;
        }
        void OnStart() override { Log("+" + name_); }
        void OnEnd() override { Log("-" + name_); }
        void Log(const std::string& event) { test_.log += (test_.log.empty() ? "" : " ") + event; }

        Tasks& test_;
        std::string name_;
        const Script& script_;
    };

    struct Behaviour final : Scripted<AITask> {
        using Scripted::Scripted;
        void Act() override {
            Log(IsGranted() ? name_ : "(" + name_ + ")");
            host::scripted::AdvanceClock(script_.workTime);
        }
    };

    std::unique_ptr<AITask> Make(const std::string& name) {
        if (scripts[name].isGoal) return std::make_unique<Scripted<AIGoal>>(*this, name);
        return std::make_unique<Behaviour>(*this, name);
    }

    void AddRoot(const std::string& name, const Script& script) {
        scripts[name] = script;
        pilot.AddRoot(Make(name));
    }

    std::string Step() {
        log.clear();
        pilot.StepTasks(0);
        return log;
    }

    std::map<std::string, Script> scripts;
    std::string log;
    CountingSensor sensor;
    AIEvaluator evaluator{sensor};
    AIPilot pilot;
};

TEST_F(Tasks, TheMostUrgentClaimerGetsTheHelmAndOnlyItsChildrenRun) {
    AddRoot("a", {.priority = 0.9, .claims = true, .children = {"a1", "a2"}});
    AddRoot("b", {.priority = 0.5, .claims = true, .children = {"b1"}});
    AddRoot("c", {.priority = 0.7});
    EXPECT_EQ(Step(), "+a a +a2 a2 +a1 a1 +c c +b (b)");

    scripts["b"].priority = 0.9;
    EXPECT_EQ(Step(), "a a2 a1 (b) c") << "a tie changes nothing";
    scripts["b"].priority = 1;
    EXPECT_EQ(Step(), "b +b1 b1 (a) c");
}

TEST_F(Tasks, ARootThatIsNotSelectedEndsLosesItsChildrenAndComesBack) {
    AddRoot("a", {.children = {"a1"}});
    AddRoot("b", {.priority = 0.9});
    Step();

    scripts["a"].priority = 0.49;
    EXPECT_EQ(Step(), "b -a ~a1");
    EXPECT_EQ(Step(), "-a b") << "an ended task ranks 1 higher";
    scripts["a"].priority = 0.6;
    EXPECT_EQ(Step(), "b +a a +a1 a1");
}

TEST_F(Tasks, AClaimGivenBackLetsASecondTaskDriveForOneStep) {
    AddRoot("a", {.priority = 3, .claims = true});
    AddRoot("b", {.priority = 0, .claims = true, .condition = &evaluator});
    AddRoot("c", {.priority = 0.6, .claims = true});
    AddRoot("d", {.priority = 4, .claims = true, .condition = &evaluator});
    pilot.AddSensor(sensor);
    EXPECT_EQ(Step(), "+d d +a (a) +c (c) -b");

    sensor.valid = false;
    EXPECT_EQ(Step(), "-d a -b c");
    EXPECT_THAT(Step(), testing::EndsWith("(a) -b (c)")) << "ended, d holds the helm on its last priority";
}

TEST_F(Tasks, AGoalEndsWithOneChildAndABehaviourWithAllOfItsOwn) {
    scripts["g"] = {.priority = 2, .isGoal = true, .children = {"g1", "g2"}};
    scripts["h"] = {.isGoal = true, .children = {"h1"}};
    AddRoot("a", {.children = {"g", "h"}});
    EXPECT_EQ(Step(), "+a a +g +g2 g2 +g1 g1 +h +h1 h1");

    scripts["g1"].priority = 0;
    EXPECT_THAT(Step(), testing::AllOf(testing::StartsWith("a g2 -g1 -g "), testing::EndsWith(" h1")));
    EXPECT_EQ(Step(), "a h1");
    scripts["h1"].priority = 0;
    EXPECT_EQ(Step(), "a -h1 -h -a ~h1 ~h");
}

TEST_F(Tasks, AGoalThatHasEndedStillMakesChildrenAndKeepsItsLead) {
    scripts["g"] = {.priority = 0, .isGoal = true, .restarts = 3, .children = {"g1"}};
    AddRoot("a", {.children = {"g", "b"}});
    EXPECT_EQ(Step(), "+a a +b b -g");

    scripts["g"].priority = 0.5;
    EXPECT_EQ(Step(), "a +g1 g1 b");
    scripts["g"].priority = 0;
    EXPECT_EQ(Step(), "a -g ~g1 b");
    EXPECT_EQ(Step(), "a -g ~g b") << "its restarts are used up";
}

TEST_F(Tasks, ADelayKeepsThePriorityButNotAgainstAFailedCondition) {
    AddRoot("a", {.delay = 1000, .condition = &evaluator});
    AddRoot("b", {.priority = 0.6, .delay = AIDelay::kForever, .condition = &evaluator});
    pilot.AddSensor(sensor);
    Step();

    scripts["a"].priority = scripts["b"].priority = 0;
    host::scripted::AdvanceClock(999);
    EXPECT_EQ(Step(), "a b");
    host::scripted::AdvanceClock(1);
    EXPECT_EQ(Step(), "b -a");
    sensor.valid = false;
    EXPECT_EQ(Step(), "-a -b");
    EXPECT_EQ(sensor.updates, 4) << "once a step";
}

TEST_F(Tasks, TheBudgetIsCountedButNeverShortensAWalk) {
    AddRoot("a", {.workTime = 1500});
    AddRoot("b", {.workTime = 1500});
    EXPECT_EQ(pilot.StepTasks(5000), 2000u);

    AIScheduler scheduler;
    AIPilot idle;
    scheduler.AddEntity(idle);
    scheduler.AddEntity(pilot);
    log.clear();
    scheduler.Run();
    scheduler.RemoveEntity(pilot);
    scheduler.Run();
    scheduler.RemoveEntity(idle);
    scheduler.Run();
    EXPECT_EQ(log, "b a");
}

}  // namespace

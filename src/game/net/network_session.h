#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/text/string.h"
#include "platform/net/com_port.h"

// The session to host or to join, and the name that a program starts with.
inline constexpr std::string_view kFirstServerName = "Skorvadine";
inline String ServerName{kFirstServerName};

// How long every search for servers blocks.
inline int SearchMilliseconds = 3000;

inline constexpr int kMostListedServers = 5;

struct ServerEntry {
    String name;
    int playerCount;

    bool IsFull() const;
};

enum class ServerSearch { kNoProvider, kNoServer, kOnlyServerFull, kFound };

// The game's transport. It is made on first use and lives until the shut-down; games only open and close sessions on
// it.
class NetworkSession final : public PComPort {
public:
    static constexpr host::ApplicationId kApplication{0x736B6F72, 0x76616469, 0x6E6501C4, 0x9B2E71D3};

    NetworkSession();

    // NetSession, made if need be.
    static NetworkSession& Instance();

    // For the menu's network pages: picks the provider if there is none yet, and fills Servers().
    ServerSearch SearchForMenu();
    const std::vector<ServerEntry>& Servers() const { return servers_; }  // kMostListedServers at most

    // Both use ServerName, may change it, and report on the console.
    bool HostGame();
    static bool JoinGame();

    bool HasProvider() const { return hasProvider_; }
    bool ChooseProvider(int index);  // says which it is, or that it failed
    bool FindServers();              // with the first provider, if there is none yet

    // Gives the game up and returns to the menu.
    void OnSessionLost() override;

private:
    bool MaySend(NetPlayerId sender, MessageType type) const override;
    void OnPlayerAdded(NetPlayerId player) override;
    void OnPlayerRemoved(NetPlayerId player) override;

    bool TryProvider(int index);
    std::optional<int> FindServer(const String& name) const;

    bool hasProvider_ = false;
    std::vector<ServerEntry> servers_;
};

inline std::unique_ptr<NetworkSession> NetSession;

// The console commands that work the transport by hand.

#include "core/console/command.h"
#include "game/frontend/front_end.h"
#include "game/net/network_session.h"
#include "game/session/process_manager.h"
#include "platform/net/remote_process.h"
#include "platform/shell.h"

namespace {

const PRemoteProcess QuitGameMessage{MessageType::kQuitGame, [](ByteSpan, NetPlayerId) { RequestQuit(); }};

void ListProviders(const StringArray&) {
    if (!CurrentSequence<FrontEnd>()) return;
    NetworkSession::Instance();
    ConsoleOut << "Available providers :\n";
    for (int i = 0; i < PComPort::ProviderCount(); ++i) ConsoleOut << i << " : " << PComPort::ProviderName(i) << "\n";
}

void SelectProvider(const StringArray& arguments) {
    if (!CurrentSequence<FrontEnd>()) return;
    NetworkSession& session = NetworkSession::Instance();
    const int index = arguments.IsEmpty() ? 0 : arguments[0].ToInt();
    if (session.HasProvider()) {
        ConsoleOut << "Provider already selected\n";
    } else if (index < 0 || index >= PComPort::ProviderCount()) {
        ConsoleOut << "Invalid parameter.\n";
    } else {
        session.ChooseProvider(index);
    }
}

void ListServers(const StringArray&) {
    NetworkSession& session = NetworkSession::Instance();
    if (!session.FindServers()) {
        ConsoleOut << "No server found.\n";
        return;
    }
    ConsoleOut << "Available servers :\n";
    for (int i = 0; i < session.SessionCount(); ++i) ConsoleOut << i << " : " << session.SessionName(i) << "\n";
}

void NameServer(const StringArray& arguments) {
    if (arguments.IsEmpty()) {
        ConsoleOut << ServerName;
    } else {
        ServerName = arguments[0];
    }
}

void ListComputers(const StringArray&) {
    if (!NetSession) {
        ConsoleOut << "Computer not conected.\n";
        return;
    }
    ConsoleOut << "Searching computers...\n";
    if (!NetSession->EnumPlayers() || NetSession->PlayerCount() == 0) {
        ConsoleOut << "No computer found.\n";
        return;
    }
    ConsoleOut << "Advailable computers :\n";
    for (int i = 0; i < NetSession->PlayerCount(); ++i) ConsoleOut << i << " : ID_" << NetSession->PlayerId(i) << "\n";
}

void QuitEverywhere(const StringArray&) {
    if (NetSession) QuitGameMessage.Send({});
    RequestQuit();
}

const PCommand kListProviders{"net_listp", "List advailable providers", ListProviders};
const PCommand kProvider{"net_prov", "[prov_number] Select a provider", SelectProvider};
const PCommand kListServers{"net_lists", "List advailable server", ListServers};
const PCommand kServerName{"net_svnm", "[server_name] Set the server name", NameServer};
const PCommand kListComputers{"net_listc", "List conected computer", ListComputers};
const PCommand kQuitAll{"quit_all", "Quit game on all player computers", QuitEverywhere};

}  // namespace

// The command line as the launch event: documents to open and messages for the current card.
#pragma once

#include <string>
#include <vector>

struct launchrequest {
  std::vector<std::string> documents;  // POSIX paths, in the order given
  std::vector<std::string> messages;   // UTF-8, in the order given
  bool print = false;                  // --print: the documents are printed rather than opened
  bool newinstance = false;            // --new-instance: no hand-over to an engine already running
};

// Sorts the arguments after the program's name. "--headless", "--version", "--print" and
// "--new-instance" are the program's own; a first argument beginning with "-psn_" (a process serial number) and empty arguments are
// skipped. An argument is a document when it names an existing file, ends in a project extension
// (".kv45", ".kp45", ".proj", ".project", any case) or is a file URL ("file://", percent escapes
// decoded); any other argument is a message, so a launcher's file paths never run as commands.
launchrequest readlaunchargs(int argc, const char* const* argv);

// Sends the messages to the current card in order (kind 2, delivered even while messages are
// locked) when allowLaunchArgs is set. A send answering nonzero (a script error the send, as the
// outermost one, has reported once) is noted as the run's exit status and, where a person saw its
// alert, ends the walk; with nobody to answer the next message is sent.
void sendlaunchmessages(const std::vector<std::string>& messages);

#pragma once
// The one way into a settings profile file, for every group it holds
// ([Params], [Output], [Window], [PreviewView], [Bands], [RecentFiles],
// [Session]). A run opens its profile once; the file is read through a
// descriptor that never blocks (a FIFO or a folder at its place is not read)
// and parsed completely before anything is written. A file that did not parse
// completely is never written, whichever group asks; only keys whose value
// changed are set, so a run that changes nothing leaves the file untouched.

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <string>

namespace lobeset {

class ProfileStore {
 public:
  enum class Condition {
    Missing,     // no file there yet: no key is stored, and a save creates it
    Read,        // a regular file that parsed completely
    Damaged,     // it parsed only in part: the keys understood are read, nothing is written
    Unreadable,  // not a regular file, or it cannot be opened: nothing is read or written
  };

  enum class Access { ReadWrite, ReadOnly };

  // The user's profile: the INI file "convertLobeset.conf" in the folder
  // "Local AppWizard-Generated Applications" of the user's configuration
  // folder ($XDG_CONFIG_HOME, else ~/.config), the file Qt's native settings
  // use on Linux.
  [[nodiscard]] static ProfileStore OpenUserProfile(Access access = Access::ReadWrite);

  // Any INI file, named by the bytes given (lobeset2s1p --settings reads
  // one). A missing file is Missing.
  [[nodiscard]] static ProfileStore OpenFile(const std::string& path, Access access);

  ProfileStore(ProfileStore&&) noexcept;
  ProfileStore& operator=(ProfileStore&&) noexcept;
  ~ProfileStore();

  [[nodiscard]] Condition FileCondition() const;
  // The file as named (bytes), for messages.
  [[nodiscard]] const std::string& Source() const;

  // The value at "Group/key" as the file held it when it was read last
  // (with this run's own writes); invalid when there is none.
  [[nodiscard]] QVariant Value(const QString& path) const;
  [[nodiscard]] bool Contains(const QString& path) const;

  // Saves what `edit` sets. The file is read again first, so that Value()
  // inside `edit` is what the file holds now (another program may have
  // changed it); `edit` does not run, and nothing is written, when the file
  // did not parse completely when the store was opened, or does not now,
  // or is read only. Writes go to the file once `edit` returns; a file that
  // cannot be written keeps what it had.
  void Update(const std::function<void(ProfileStore&)>& edit);

  // Inside Update only: sets the key unless it holds `value` already,
  // compared in the type of `value` (stored text "1" holds the integer 1, a
  // lone text the list of that one text); removes the key if it exists.
  void Write(const QString& path, const QVariant& value);
  void Remove(const QString& path);

 private:
  struct Impl;
  explicit ProfileStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> m;
};

}  // namespace lobeset

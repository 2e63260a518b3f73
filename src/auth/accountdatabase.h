#ifndef ACCOUNTDATABASE_H
#define ACCOUNTDATABASE_H

#include <QString>

// The file in which the account store keeps the accounts and their tokens: accounts.db in the
// folder named by ACCOUNTS, else in libaccounts-glib under the user's configuration folder.
class AccountDatabase
{
public:
    static QString path();
    // Makes the database and its journal files readable and writable by their owner only. The
    // journals SQLite creates later take the database's permissions.
    static void restrictToOwner();
};

#endif

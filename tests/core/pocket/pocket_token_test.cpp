// The pocket catalogue's token: made once and kept, the same on the next
// start, replaced on request, and never written over a keyring that could
// not be read.

#include "plugins/secret_store.h"
#include "pocket/pocket_token.h"

#include <gtest/gtest.h>

using namespace quillery;

TEST(PocketToken, MadeOnFirstUseKeptAndReplacedOnRequest)
{
    MemorySecretStore keyring;
    const PocketToken first = keptOrNewPocketToken(keyring);
    EXPECT_EQ(first.token.size(), 43);
    EXPECT_TRUE(first.notKept.isEmpty());
    EXPECT_EQ(keyring.secrets.value(pocketTokenKey()), first.token);

    EXPECT_EQ(keptOrNewPocketToken(keyring).token, first.token);

    const PocketToken replaced = replacedPocketToken(keyring);
    EXPECT_NE(replaced.token, first.token);
    EXPECT_EQ(keptOrNewPocketToken(keyring).token, replaced.token);
}

TEST(PocketToken, AnUnreachableKeyringGivesATokenForThisRunAndSaysWhy)
{
    MemorySecretStore keyring;
    keyring.secrets.insert(pocketTokenKey(), QStringLiteral("kept-token-of-an-earlier-start"));
    keyring.unreachable = true;
    const PocketToken token = keptOrNewPocketToken(keyring);
    EXPECT_FALSE(token.token.isEmpty());
    EXPECT_NE(token.token, QStringLiteral("kept-token-of-an-earlier-start"));
    EXPECT_TRUE(token.notKept.contains(QStringLiteral("キーリングに接続できません")));
    keyring.unreachable = false;
    EXPECT_EQ(keyring.secrets.value(pocketTokenKey()), QStringLiteral("kept-token-of-an-earlier-start"));
}

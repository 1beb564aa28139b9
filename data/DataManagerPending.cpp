// PENDING: stand-ins until the money and list-load actions land; removed then.
#include "data/DataManager.h"

void DataManager::addTransactionFP(std::vector<std::string>) { fail("Not available yet"); }
void DataManager::removeTransaction(std::vector<std::string>) { fail("Not available yet"); }
void DataManager::loadChoresForUser(std::vector<std::string>) { fail("Not available yet"); }

/*
 * Runs the statements for one cache table, named by its schema and a suffix: creating it with
 * added columns, counting, inserting, reading, taking and deleting rows. Statements with
 * placeholders go through the shared StatementCache, so a repeated text reuses one prepared query;
 * whole-table statements run through a fresh query. Batch inserts and takes run inside a
 * CacheTransaction, which rolls back unless commit is reached. Most methods return false, or 0, on
 * a closed database.
 */
#include "cachetable.h"

#include <QSqlRecord>
#include <QStringList>

// m_open is true only if a transaction really began, so rollback and commit touch nothing this
// object did not start.
CacheTransaction::CacheTransaction(const QSqlDatabase &db)
    : m_db(db), m_open(m_db.isOpen() && m_db.transaction())
{
}

CacheTransaction::~CacheTransaction()
{
    // Leaving scope without commit, as on an early return, undoes every write made since the
    // constructor.
    if (m_open)
        m_db.rollback();
}

bool CacheTransaction::commit()
{
    // Without a transaction of its own, success just means the database is open; a second commit
    // answers the same way.
    if (!m_open)
        return m_db.isOpen();
    // Cleared before committing, so a failed commit is not rolled back by the destructor.
    m_open = false;
    return m_db.commit();
}

bool StatementCache::prepare(QSqlQuery &query, const QSqlDatabase &db, const QString &text)
{
    // Statements whose text varies (a list of row ids) could pile up; a full cache starts over.
    const int maxStatements = 64;
    if (!db.isOpen())
        return false;
    // Keyed by the exact text; a hit returns the stored query, so the caller must bind its values
    // afresh.
    const auto found = m_statements.constFind(text);
    if (found != m_statements.constEnd()) {
        query = *found;
        return true;
    }
    QSqlQuery prepared(db);
    prepared.setForwardOnly(true);
    if (!prepared.prepare(text))
        return false;
    // Example: the 65th distinct text clears all 64 entries and becomes the only one.
    if (m_statements.size() >= maxStatements)
        m_statements.clear();
    m_statements.insert(text, prepared);
    query = prepared;
    return true;
}

// A name as a quoted identifier: whatever it holds, it stays one name in a statement.
static QString quotedIdentifier(QString name)
{
    // Example: a"b becomes "a""b".
    name.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + name + QLatin1Char('"');
}

CacheTable::CacheTable(const QSqlDatabase &db, StatementCache &statements,
                       const TableSchema &schema, const QString &suffix)
    : m_db(db), m_statements(statements), m_schema(schema),
      m_name(QLatin1String(schema.name) + suffix)
{
    m_quotedName = quotedIdentifier(m_name);
}

bool CacheTable::run(const QString &statement) const
{
    QSqlQuery query(m_db);
    return m_db.isOpen() && query.exec(statement);
}

bool CacheTable::prepare(QSqlQuery &query, const QString &statement) const
{
    return m_statements.prepare(query, m_db, statement);
}

bool CacheTable::create() const
{
    QString columns = QLatin1String(m_schema.columns);
    if (m_schema.addedColumns)
        columns += QLatin1String(", ") + QLatin1String(m_schema.addedColumns);
    // CREATE TABLE fails when the table exists, and that is the case that gains the added columns.
    // The result tells whether this call made the table.
    const bool created = run(QStringLiteral("CREATE TABLE %1(%2)").arg(m_quotedName, columns));
    if (!created)
        addMissingColumns();
    // The index is made either way, so a table already on the device gets it too.
    if (m_schema.numericKey)
        indexNumericKey();
    return created;
}

bool CacheTable::addMissingColumns() const
{
    if (!m_db.isOpen())
        return false;
    const QSqlRecord present = m_db.record(m_name);
    // An empty record means the table is missing, which counts as failure.
    if (present.isEmpty())
        return false;
    if (!m_schema.addedColumns)
        return true;
    const QStringList added = QString::fromLatin1(m_schema.addedColumns).split(QLatin1Char(','));
    for (const QString &declaration : added) {
        const QString column = declaration.trimmed();
        // The column name is the first word of a declaration; a failed ALTER stops the loop,
        // keeping the columns added before it.
        if (!present.contains(column.section(QLatin1Char(' '), 0, 0))
            && !run(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(m_quotedName, column)))
            return false;
    }
    return true;
}

QString CacheTable::keyOrder() const
{
    // Example: "statusId" gives CAST(statusId AS INTEGER), the expression the index is built on.
    return QStringLiteral("CAST(%1 AS INTEGER)").arg(QLatin1String(m_schema.numericKey));
}

bool CacheTable::indexNumericKey() const
{
    // The index is named after its table with a prefix that no table name has.
    return m_schema.numericKey
        && run(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2(%3)")
                   .arg(quotedIdentifier(QStringLiteral("NumericKey_") + m_name), m_quotedName,
                        keyOrder()));
}

bool CacheTable::empty() const
{
    return run(QStringLiteral("DELETE FROM %1").arg(m_quotedName));
}

int CacheTable::count() const
{
    QSqlQuery query(m_db);
    if (!m_db.isOpen() || !query.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(m_quotedName))
        || !query.next())
        return 0;
    return query.value(0).toInt();
}

bool CacheTable::hasRows() const
{
    QSqlQuery query;
    if (!prepare(query, QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(m_quotedName))
        || !query.exec() || !query.next())
        return false;
    const bool any = query.value(0).toBool();
    query.finish();
    return any;
}

// "?, ?, ?" for count values.
static QString placeholders(int count)
{
    // Example: 3 gives "?, ?, ?"; 0 still gives one "?", since repeated yields nothing for -1.
    return QStringLiteral("?") + QStringLiteral(", ?").repeated(count - 1);
}

static QString insertStatement(const QString &table, const QString &columns,
                               const QString &verb = QStringLiteral("INSERT"))
{
    // Placeholders are counted from the commas in columns, so "a, b, c" gives three.
    return QStringLiteral("%1 INTO %2 (%3) VALUES (%4)")
        .arg(verb, table, columns, placeholders(columns.count(QLatin1Char(',')) + 1));
}

bool CacheTable::insert(const QString &columns, const RowBinder &bind) const
{
    QSqlQuery query;
    if (!prepare(query, insertStatement(m_quotedName, columns)))
        return false;
    bind(query);
    return query.exec();
}

bool CacheTable::replace(const QString &columns, const RowBinder &bind) const
{
    QSqlQuery query;
    if (!prepare(query, insertStatement(m_quotedName, columns, QStringLiteral("INSERT OR REPLACE"))))
        return false;
    bind(query);
    return query.exec();
}

void CacheTable::insertRows(const QString &columns, int first, int last,
                            const std::function<void(QSqlQuery &, int)> &bind) const
{
    // An empty range writes nothing and opens no transaction.
    if (first > last)
        return;
    CacheTransaction transaction(m_db);
    QSqlQuery query;
    if (!prepare(query, insertStatement(m_quotedName, columns)))
        return;
    for (int i = first; i <= last; ++i) {
        bind(query, i);
        // A row that fails, such as one with a duplicate UNIQUE value, is skipped; the rest still
        // commit together.
        query.exec();
    }
    transaction.commit();
}

bool CacheTable::selectRows(const QString &columns, const QString &clauses,
                            const QVariantList &values, const RowReader &read) const
{
    QSqlQuery query;
    // clauses goes into the text as is, and values bind to its placeholders in order.
    if (!prepare(query, QStringLiteral("SELECT %1 FROM %2 %3").arg(columns, m_quotedName, clauses)))
        return false;
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec())
        return false;
    while (query.next()) {
        CacheRow row(query, 0);
        read(row);
    }
    query.finish();
    return true;
}

bool CacheTable::takeRows(const QString &columns, const QString &clauses,
                          const QVariantList &values, int count, const RowReader &read) const
{
    // A count of 0 or less takes nothing and succeeds, even on a closed database.
    if (count <= 0)
        return true;
    CacheTransaction transaction(m_db);
    QSqlQuery query;
    // rowid comes first so the rows read can be deleted by id; the reader sees the requested
    // columns from index 1.
    if (!prepare(query, QStringLiteral("SELECT rowid, %1 FROM %2 %3 LIMIT ?")
                            .arg(columns, m_quotedName, clauses)))
        return false;
    for (const QVariant &value : values)
        query.addBindValue(value);
    query.addBindValue(count);
    if (!query.exec())
        return false;
    QVariantList taken;
    while (query.next()) {
        taken.append(query.value(0));
        CacheRow row(query, 1);
        read(row);
    }
    query.finish();
    // Nothing matched: success, with the empty transaction rolled back.
    if (taken.isEmpty())
        return true;

    // The rows read go in one statement, by their row ids.
    QSqlQuery remove;
    if (!prepare(remove, QStringLiteral("DELETE FROM %1 WHERE rowid IN (%2)")
                             .arg(m_quotedName, placeholders(taken.size()))))
        return false;
    for (const QVariant &rowid : qAsConst(taken))
        remove.addBindValue(rowid);
    // The rows read stay in the table unless both the delete and the commit succeed.
    return remove.exec() && transaction.commit();
}

bool CacheTable::removeOldest() const
{
    // Only the row with the smallest rowid goes; on an empty table nothing matches and the call
    // still succeeds.
    return run(QStringLiteral("DELETE FROM %1 WHERE rowid = (SELECT MIN(rowid) FROM %1)")
                   .arg(m_quotedName));
}

bool CacheTable::remove(const QString &clauses, const QVariantList &values) const
{
    QSqlQuery query;
    if (!prepare(query, QStringLiteral("DELETE FROM %1 %2").arg(m_quotedName, clauses)))
        return false;
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec();
}

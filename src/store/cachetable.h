#ifndef CACHETABLE_H
#define CACHETABLE_H

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <functional>

#include "cacheschema.h"

// Runs the statements made while it lives as one transaction: commit() keeps them, otherwise
// they are rolled back. Within a transaction a statement that breaks a constraint undoes only
// itself, so the statements before and after it stand.
class CacheTransaction
{
public:
    explicit CacheTransaction(const QSqlDatabase &db);
    ~CacheTransaction();
    CacheTransaction(const CacheTransaction &) = delete;
    CacheTransaction &operator=(const CacheTransaction &) = delete;

    bool commit();

private:
    QSqlDatabase m_db;
    bool m_open;
};

// A value as the cache stores it: a text unchanged (an empty text stays a text, never NULL),
// a flag as 0 or 1, a number as an integer.
inline QVariant cacheValue(const QString &text)
{
    return text.isNull() ? QString(QLatin1String("")) : text;
}
inline QVariant cacheValue(bool flag) { return int(flag); }
inline QVariant cacheValue(int number) { return number; }

// Adds the values of one row to a prepared statement, in column order.
template <class... Values>
void bindRow(QSqlQuery &query, const Values &...values)
{
    (query.addBindValue(cacheValue(values)), ...);
}

// The values of one selected row, read in column order.
class CacheRow
{
public:
    CacheRow(const QSqlQuery &query, int firstColumn) : m_query(query), m_column(firstColumn) {}

    QString text() { return m_query.value(m_column++).toString(); }
    bool flag() { return m_query.value(m_column++).toBool(); }
    int number() { return m_query.value(m_column++).toInt(); }

private:
    const QSqlQuery &m_query;
    int m_column;
};

// Statements prepared on the open database, kept by their text for reuse: the store runs the
// same few statements again and again, and preparing one costs about as much as running it.
// Closing the database finalizes them, so the cache is emptied first.
class StatementCache
{
public:
    // Makes query the statement prepared for text; false when it does not prepare.
    bool prepare(QSqlQuery &query, const QSqlDatabase &db, const QString &text);
    void clear() { m_statements.clear(); }

private:
    QHash<QString, QSqlQuery> m_statements;
};

using RowBinder = std::function<void(QSqlQuery &)>;
using RowReader = std::function<void(CacheRow &)>;

// One table of the cache database. Its name, suffix included, enters every statement as a
// quoted identifier, so no user id or list key can change what a statement does; values are
// always bound. On a database that is not open every operation fails quietly: no rows, a count
// of 0, nothing written.
class CacheTable
{
public:
    CacheTable(const QSqlDatabase &db, StatementCache &statements, const TableSchema &schema,
               const QString &suffix = QString());

    // The name as the database's table list shows it.
    QString name() const { return m_name; }

    // Runs the create statement; it fails harmlessly when the table exists. A table read in
    // order of a numeric key gets its index too, and a table gets the columns added since it
    // was made, also when the table existed without them.
    bool create() const;
    // Adds the columns that came after the table was made (TableSchema::addedColumns) to a
    // table that lacks them; their values in rows already there are NULL, read as empty texts.
    // False when the table is missing or a column could not be added.
    bool addMissingColumns() const;
    // Indexes the numeric value of the table's key, unless that index exists. Clauses that
    // filter and order by keyOrder() read through it instead of sorting the whole table.
    bool indexNumericKey() const;
    // The key as a number, as the index holds it: "CAST(statusId AS INTEGER)".
    QString keyOrder() const;
    // Deletes every row; the table stays.
    bool empty() const;
    // The number of rows, 0 when the table is missing. It walks the whole table: where only
    // "any rows?" matters, ask hasRows().
    int count() const;
    // Whether the table holds a row; false when it is missing. Costs the same at any size.
    bool hasRows() const;

    // Inserts one row; bind adds its values in the order of columns.
    bool insert(const QString &columns, const RowBinder &bind) const;
    // Inserts rows first to last in one transaction; bind(query, i) adds row i's values. A row
    // that the database rejects (a repeated UNIQUE value) is skipped and the others are kept.
    void insertRows(const QString &columns, int first, int last,
                    const std::function<void(QSqlQuery &, int)> &bind) const;

    // Hands every row that clauses (WHERE, ORDER BY, with bound values) select to read, which
    // finds the columns in the order given. Returns whether the query ran.
    bool selectRows(const QString &columns, const QString &clauses, const QVariantList &values,
                    const RowReader &read) const;
    // Like selectRows for at most count rows, and deletes the rows read, in one transaction.
    // Returns false, with nothing deleted, when a statement failed.
    bool takeRows(const QString &columns, const QString &clauses, const QVariantList &values,
                  int count, const RowReader &read) const;

    // Inserts one row in place of the row with the same UNIQUE value, if any.
    bool replace(const QString &columns, const RowBinder &bind) const;

    // Deletes the row inserted first. Returns whether the statement ran.
    bool removeOldest() const;
    // Deletes the rows that clauses (WHERE, with bound values) select. Returns whether the
    // statement ran.
    bool remove(const QString &clauses, const QVariantList &values) const;

private:
    bool run(const QString &statement) const;
    bool prepare(QSqlQuery &query, const QString &statement) const;

    QSqlDatabase m_db;
    StatementCache &m_statements;
    const TableSchema &m_schema;
    QString m_name;
    QString m_quotedName;
};

#endif

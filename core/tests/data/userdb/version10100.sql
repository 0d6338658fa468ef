-- A store at schema version 0x10100: lowerTag exists, channels lack ctype, flags and oldid.
CREATE TABLE contactValues (localId integer, valueName integer, scope integer, value text);
CREATE UNIQUE INDEX indexContactIdValueNameScope ON contactValues (localId, valueName, scope);
CREATE TABLE tags (localId integer, visibility integer, deleteAfterLogout integer, systemTag integer, tag text NOT NULL COLLATE NOCASE, lowerTag text);
CREATE TABLE communicationChannels (localId integer NOT NULL, status integer NOT NULL, type integer NOT NULL, id text COLLATE NOCASE, isDefault integer DEFAULT 0, role integer DEFAULT 30032, scope integer DEFAULT 0, account text NOT NULL, remove integer, statusText text);
INSERT INTO contactValues VALUES (1, 33, 0, '1');
INSERT INTO contactValues VALUES (1, 832, 0, '4711');
INSERT INTO contactValues VALUES (2, 33, 0, '2');
INSERT INTO contactValues VALUES (2, 934, 0, 'abc123');
INSERT INTO tags VALUES (1, 0, 0, 1, 'all', 'all');
INSERT INTO communicationChannels VALUES (2, 1, 10, '815', 1, 30032, 0, '4711', NULL, '');
PRAGMA user_version = 65792;
